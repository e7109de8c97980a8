#pragma once
// edict's words and phrases of up to six characters (kanji and kana, such as
// 三階 or その他), with their readings and whether edict marks them common.
// The library checker reads a kanji inside the words around it with them.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

struct PhraseReading {
    QString kana; // hiragana
    bool common = false;
};

class Phrases {
public:
    static constexpr int longest = 6; // characters of the longest headword kept

    // Loads edict (EUC-JP); a missing or unreadable file leaves it empty.
    explicit Phrases(const QString &edict_path);

    bool isEmpty() const { return readings_.isEmpty(); }
    QList<PhraseReading> readings(const QString &headword) const { return readings_.value(headword); }
    // The common headwords that read exactly so.
    QStringList common_words_read(const QString &kana) const { return common_by_kana_.value(kana); }

private:
    QHash<QString, QList<PhraseReading>> readings_;
    QHash<QString, QStringList> common_by_kana_;
};
