// A small stand-alone driver for fuzz targets written against libFuzzer's entry point, for
// builds whose compiler has no libFuzzer (gcc): it runs every seed, then random mutations of
// them (bit flips, cuts, repeats, splices and JSON tokens) until the time is up. It has no
// coverage feedback, so it finds less than libFuzzer would, but it runs in the sanitizer build
// on every CI run. The input being run is written out when a sanitizer stops the process.
//
// Usage: driver [-max_total_time=SECONDS] [-seed=N] [-crash_file=PATH] [CORPUS_DIR...]
#include "fuzz_seeds.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <cstdint>
#include <cstdio>
#include <random>
#include <sanitizer/common_interface_defs.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace {

QByteArray g_current;
QString g_crashFile = QStringLiteral("fuzz-crash-input");

void writeCurrentInput()
{
    QFile file(g_crashFile);
    if (file.open(QIODevice::WriteOnly))
        file.write(g_current);
    std::fprintf(stderr, "fuzz driver: input written to %s\n", qPrintable(g_crashFile));
}

void run(const QByteArray &input)
{
    g_current = input;
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(input.constData()),
                           size_t(input.size()));
}

QByteArray mutate(QByteArray input, const QList<QByteArray> &pool, std::mt19937_64 &rng)
{
    static const QByteArray tokens[] = {"{",
                                        "}",
                                        "[",
                                        "]",
                                        ",",
                                        ":",
                                        "\"",
                                        "null",
                                        "true",
                                        "0",
                                        "-1",
                                        "1e309",
                                        "9223372036854775808",
                                        "\"\\u0000\"",
                                        "\"\\ud800\"",
                                        "\"data\"",
                                        "\"code\"",
                                        "\"msg\"",
                                        "\"articles\"",
                                        "\"text\"",
                                        "\"id\"",
                                        "\"seq\""};
    auto pick = [&rng](qsizetype n) {
        return qsizetype(rng() % quint64(qMax<qsizetype>(n, 1)));
    };
    const int steps = 1 + int(rng() % 4);
    for (int i = 0; i < steps; ++i) {
        const qsizetype at = pick(input.size() + 1);
        switch (rng() % 6) {
        case 0:
            if (!input.isEmpty())
                input[pick(input.size())] ^= char(1u << (rng() % 8));
            break;
        case 1:
            input.remove(at, pick(16) + 1);
            break;
        case 2:
            input.insert(at, tokens[pick(std::size(tokens))]);
            break;
        case 3:
            input.insert(at, input.mid(pick(input.size()), pick(32) + 1));
            break;
        case 4: {
            const QByteArray &other = pool[pick(pool.size())];
            input = input.left(at) + other.mid(pick(other.size()));
            break;
        }
        default:
            if (!input.isEmpty())
                input[pick(input.size())] = char(rng());
            break;
        }
    }
    return input.left(1 << 16);
}

} // namespace

int main(int argc, char **argv)
{
    qint64 seconds = 10;
    quint64 seed = 1;
    QStringList dirs;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg.startsWith(QLatin1String("-max_total_time=")))
            seconds = arg.section(u'=', 1).toLongLong();
        else if (arg.startsWith(QLatin1String("-seed=")))
            seed = arg.section(u'=', 1).toULongLong();
        else if (arg.startsWith(QLatin1String("-crash_file=")))
            g_crashFile = arg.section(u'=', 1);
        else if (!arg.startsWith(u'-'))
            dirs.append(arg);
    }
    // The readers log what they reject; a fuzz run would drown in it.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    __sanitizer_set_death_callback(writeCurrentInput);

    QList<QByteArray> pool = fuzzSeeds();
    for (const QString &dir : dirs) {
        const QFileInfoList files = QDir(dir).entryInfoList(QDir::Files);
        for (const QFileInfo &info : files) {
            QFile file(info.filePath());
            if (file.open(QIODevice::ReadOnly))
                pool.append(file.read(1 << 16));
        }
    }
    for (const QByteArray &input : std::as_const(pool))
        run(input);

    std::mt19937_64 rng(seed);
    QElapsedTimer clock;
    clock.start();
    qint64 runs = 0;
    while (clock.elapsed() < seconds * 1000) {
        QByteArray input = mutate(pool[qsizetype(rng() % quint64(pool.size()))], pool, rng);
        run(input);
        ++runs;
        // Some mutants become parents too, so changes can stack; the pool stays bounded.
        if (runs % 64 == 0 && pool.size() < 512)
            pool.append(std::move(input));
    }
    std::fprintf(stderr, "fuzz driver: %lld runs in %lld s, %lld seeds\n", (long long)runs,
                 (long long)seconds, (long long)pool.size());
    return 0;
}
