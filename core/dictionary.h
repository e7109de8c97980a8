#pragma once
// School grades and readings of kanji, from the kanjidic and edict files that
// Debian installs (EUC-JP text). Without the files every question answers
// "unknown", and nothing else changes.

#include "core/phrases.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>

// One way a reading of an answer stands in a sentence.
struct Spelling {
    QString kana;         // as it stands, in hiragana
    QString okurigana;    // the kana that follow it in a kun reading (る of はし.る)
    int reading = 0;      // which reading, in the dictionary's order
    bool changed = false; // voiced or clipped inside a word
    bool on = false;      // an on reading (katakana in kanjidic); words of two kanji are neither
};

class Dictionary {
public:
    // Loads kanjidic and edict from the folder; a missing file leaves its part empty.
    explicit Dictionary(const QString &folder);

    bool has_kanji() const { return !kanji_.isEmpty(); }
    bool has_words() const { return !words_.isEmpty(); }

    // kanjidic's grade: 1..6 the school grades, 8 other common use, 9 names; 0 unknown.
    int grade(QChar kanji) const;
    // Every kanji of that grade, in kanjidic's order.
    QString kanji_of_grade(int grade) const;

    // The readings of an answer of one or two kanji, in hiragana: for one kanji
    // kanjidic's readings, a kun reading only up to its okurigana (はし of
    // はし.る); for two, edict's readings of the word.
    QStringList readings(const QString &answer) const;
    // The readings and the forms they take inside words: the first kana voiced
    // (かわ in おがわ) and a final つ, ち, く or き made っ (がく in がっこう).
    QList<Spelling> spellings(const QString &answer) const;
    bool is_reading(const QString &answer, const QString &kana) const;

    // edict's words and phrases, loaded at the first call (the checker reads
    // kanji in their words with them, the mark proposal the words around a place).
    const Phrases &phrases() const;

    // The dictionary of this machine, loaded at the first call.
    static const Dictionary &installed();
    // Points installed() at another folder (tests); it loads again at the next
    // call when the folder changed.
    static void use_folder(const QString &folder);

private:
    struct Reading {
        QString stem; // hiragana, okurigana cut off
        QString okurigana;
        bool on = false;
        bool operator==(const Reading &) const = default;
    };
    struct Kanji {
        int grade = 0;
        QList<Reading> readings;
    };
    QList<Reading> all_readings(const QString &answer) const;
    void load_kanjidic(const QString &path);
    void load_edict(const QString &path);

    QHash<QChar, Kanji> kanji_;
    QString kanji_order_;
    QHash<QString, QStringList> words_; // words of two kanji -> readings in hiragana
    QString folder_;
    mutable std::unique_ptr<Phrases> phrases_;
};

// Katakana to hiragana, everything else unchanged (one character for one).
QString to_hiragana(const QString &text);
