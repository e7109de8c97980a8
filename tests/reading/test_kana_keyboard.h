#pragma once

#include <QObject>

class TestKanaKeyboard : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void every_key_has_its_caption_colour_and_state();
    void keys_append_their_kana_in_order();
    void blank_and_disabled_keys_add_nothing();
    void kesu_empties_the_whole_answer();
};
