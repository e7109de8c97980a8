/*
 * Declares the score screen's test class; Qt Test finds the private slots by name through the
 * meta-object that Q_OBJECT provides.
 */
#pragma once

#include <QObject>

class TestScoreScreen : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void the_screen_shows_its_texts();
    void the_layout_follows_the_inner_size_data();
    void the_layout_follows_the_inner_size();
    void the_points_are_ten_for_each_right_answer_data();
    void the_points_are_ten_for_each_right_answer();
    void the_results_button_shows_only_with_the_results_table();
    void the_buttons_lead_on();
};
