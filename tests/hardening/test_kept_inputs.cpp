// Every input the fuzzers keep, through its target, and every CP932 code
// through the decoder and the encoder.

#include "core/cp932.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/support/test_registry.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

QStringList fuzz_failures;

// CP932 gives a few characters two codes; Windows writes one of them, and so do we.
bool windows_writes_the_other_code(int code, int written)
{
    if (code >= 0xED40 && code <= 0xEEFC) // NEC's copies of IBM's extension: IBM's, or the JIS not sign
        return (written >= 0xFA40 && written <= 0xFC4B) || (code == 0xEEF9 && written == 0x81CA);
    if (code >= 0x8790 && code <= 0x879C) // NEC's copies of JIS symbols: JIS
        return written >= 0x8140 && written <= 0x81FC;
    if (code >= 0xFA40 && code <= 0xFC4B) // IBM's copies of NEC's and JIS symbols: those
        return (written >= 0x8740 && written <= 0x879C) || written == 0x81CA || written == 0x81E6;
    return false;
}

} // namespace

class TestKeptInputs : public QObject {
    Q_OBJECT

private slots:
    void kept_fuzz_inputs_hold_data();
    void kept_fuzz_inputs_hold();
    void every_cp932_code_reads_back();
};

// Every seed and every input that ever broke a target, through its target.
void TestKeptInputs::kept_fuzz_inputs_hold_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("path");
    const QDir fuzz(qEnvironmentVariable("FUDEMARU_SOURCE") + QStringLiteral("/tests/fuzz"));
    int seeds = 0;
    for (const FuzzTarget &target : fuzz_targets()) {
        for (const QString &kind : {QStringLiteral("corpus"), QStringLiteral("regressions")}) {
            const QDir folder(fuzz.filePath(kind + u'/' + QString::fromLatin1(target.name)));
            for (const QString &name : folder.entryList(QDir::Files)) {
                const QString row = QString::fromLatin1(target.name) + u'/' + kind + u'/' + name;
                QTest::newRow(qPrintable(row)) << QString::fromLatin1(target.name) << folder.filePath(name);
                seeds += kind == QStringLiteral("corpus");
            }
        }
    }
    if (seeds == 0)
        QTest::newRow("no seeds found") << QString() << fuzz.filePath(QStringLiteral("corpus"));
}

void TestKeptInputs::kept_fuzz_inputs_hold()
{
    QFETCH(QString, target);
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
    const QByteArray input = file.readAll();
    fuzz_failures.clear();
    set_fuzz_failure_handler([](const char *what) { fuzz_failures << QString::fromUtf8(what); });
    for (const FuzzTarget &each : fuzz_targets())
        if (target == QString::fromLatin1(each.name))
            each.run(input);
    set_fuzz_failure_handler(nullptr);
    QCOMPARE(fuzz_failures, QStringList());
}

// Every one- and two-byte code: what decodes encodes again and decodes to the
// same text, and the bytes stay unless the character has a second code.
void TestKeptInputs::every_cp932_code_reads_back()
{
    int decoded = 0;
    QStringList changed_wrongly;
    for (int code = 0; code <= 0xFCFC; ++code) {
        const int lead = code >> 8, trail = code & 0xFF;
        const bool single = code <= 0xFF;
        if (!single && !((lead >= 0x81 && lead <= 0x9F) || lead >= 0xE0))
            continue;
        QByteArray bytes;
        if (!single)
            bytes += static_cast<char>(lead);
        bytes += static_cast<char>(trail);
        const auto text = cp932::decode(bytes);
        if (!text)
            continue;
        ++decoded;
        const auto again = cp932::encode(*text);
        QVERIFY2(again && cp932::decode(*again) == *text, bytes.toHex().constData());
        if (*again != bytes &&
            !(again->size() == 2 &&
              windows_writes_the_other_code(code, (again->at(0) & 0xFF) << 8 | (again->at(1) & 0xFF))))
            changed_wrongly << QString::fromLatin1(bytes.toHex() + " -> " + again->toHex());
    }
    // ASCII and half-width kana; JIS X 0208, NEC row 13, NEC's and IBM's
    // extensions and the user-defined area.
    QCOMPARE(decoded, 128 + 63 + 6879 + 83 + 374 + 388 + 1880);
    QCOMPARE(changed_wrongly, QStringList());
}

REGISTER_TEST(TestKeptInputs)
#include "test_kept_inputs.moc"
