#pragma once

#include <QObject>

class TestDrill : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void the_window_fills_the_screen_with_its_design();
    void ransu_gives_the_order_from_the_random_source_data();
    void ransu_gives_the_order_from_the_random_source();
    void ransu_always_gives_a_permutation();
    void set_mondai_prepares_the_problem_data();
    void set_mondai_prepares_the_problem();
    void marking_compares_character_for_character_data();
    void marking_compares_character_for_character();
    void the_pause_silences_keys_and_buttons_but_not_the_hint();
    void the_menu_leaves_during_a_pause_without_the_drill_going_on();
    void going_back_redoes_the_previous_problem_without_score();
    void ten_right_answers_fill_the_bar_and_show_a_hundred();
    void sounds_are_silent_when_switched_off();
    void a_set_of_fewer_problems_still_runs_ten();
};
