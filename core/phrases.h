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
    // A fingerprint of edict's meanings for this reading: two headwords that
    // read the same with the same meanings are two spellings of one word
    // (子羊 and 小羊). One for each line of edict with this reading.
    QList<size_t> meanings;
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
    // The other headwords that edict gives the same reading and meanings:
    // another spelling of the same word.
    QStringList other_spellings(const QString &headword, const QString &kana) const;

private:
    QHash<QString, QList<PhraseReading>> readings_;
    QHash<QString, QStringList> common_by_kana_;
    QHash<QString, QStringList> by_kana_;
};
