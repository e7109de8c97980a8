/*
 * Declares the test class that plays a whole reading drill.
 */
#pragma once

#include <QObject>

class TestWholeDrill : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void a_pupil_runs_a_drill_from_the_title_screen_to_the_score();
};
