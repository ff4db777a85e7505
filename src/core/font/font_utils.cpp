#include "core/font/font_utils.h"

#include "core/font/ttf_utils.h"
#include "core/setting/kv_store.h"
#include "core/setting/setting_keys.h"
#include "core/setting/setting_utils.h"
#include "core/utils/file_utils.h"
#include "core/utils/hook.h"
#include "core/utils/path_utils.h"
#include "core/utils/toast_utils.h"
#include "core/utils/worker_manger_utils.h"

#include <QCoroProcess>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QProcess>
#include <QStandardPaths>
#include <algorithm>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <unicode/translit.h>
#include <unicode/unistr.h>

namespace {

const QString _msYaHeiCn = QStringLiteral("微软雅黑");
const QString _packagedFallback = QStringLiteral("font_source_han_sans_cn_regular");
const QString _registryFontsKey =
    QStringLiteral("HKLM\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts");

#ifdef Q_OS_WIN
constexpr bool _onWindows = true;
#else
constexpr bool _onWindows = false;
#endif

Hook<FontSettingUtils::FontFilePicker> g_picker("FontSettingUtils::fontFilePicker");

// One common Chinese character, U+4E00 to U+9FA5.
bool _isChineseInitial(const QString &text)
{
    if (text.isEmpty())
        return false;
    const char16_t c = text.front().unicode();
    return c >= 0x4E00 && c <= 0x9FA5;
}

// Toneless pinyin of one character. The transliterator is costly to build, so it is built
// once; ICU transliterators are not safe for concurrent use, hence the lock.
QString _pinyin(QChar c)
{
    static std::mutex lock;
    static std::unique_ptr<icu::Transliterator> transliterator;
    const std::lock_guard guard(lock);
    if (!transliterator) {
        UErrorCode status = U_ZERO_ERROR;
        transliterator.reset(icu::Transliterator::createInstance(
            icu::UnicodeString::fromUTF8("Han-Latin; Latin-ASCII"), UTRANS_FORWARD, status));
        if (U_FAILURE(status) || !transliterator) {
            transliterator.reset();
            throw std::runtime_error(std::string("pinyin transliterator unavailable: ") +
                                     u_errorName(status));
        }
    }
    icu::UnicodeString text(static_cast<UChar>(c.unicode()));
    transliterator->transliterate(text);
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}

// Families the font database knows, with the case folded as fontconfig matches them.
bool _systemHasFamily(const QStringList &families, const QString &family)
{
    return families.contains(family, Qt::CaseInsensitive);
}

// On Linux the Windows family names draw with their Noto CJK counterparts. Installed once,
// only for counterparts that are actually present.
void _installPlatformSubstitutes()
{
    if constexpr (_onWindows)
        return;
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    const QStringList families = QFontDatabase::families();
    const auto &map = FontSettingUtils::linuxFamilyMap();
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        if (_systemHasFamily(families, it.value()))
            QFont::insertSubstitution(it.key(), it.value());
    }
}

// The families a fallback list names on this platform, repeats removed.
QStringList _platformFamilies(const QStringList &names)
{
    if constexpr (_onWindows)
        return names;
    const QStringList families = QFontDatabase::families();
    QStringList mapped;
    for (const QString &name : names) {
        const QString counterpart = FontSettingUtils::linuxFamilyMap().value(name);
        mapped.append(
            !counterpart.isEmpty() && _systemHasFamily(families, counterpart) ? counterpart : name);
    }
    mapped.removeDuplicates();
    return mapped;
}

// A value without ": " that names a font file: the form pickFontFile stores.
bool _isBareFontFilePath(const QString &value)
{
    const QString lower = value.toLower();
    if (!lower.endsWith(QLatin1String(".ttf")) && !lower.endsWith(QLatin1String(".otf")))
        return false;
    const QFileInfo info(value);
    return info.isAbsolute() && info.isFile();
}

// The font files registered so far (path, time and size -> their families), so that
// applying the same font again does not register its bytes a second time.
QHash<QString, QStringList> &_registeredFonts()
{
    static QHash<QString, QStringList> fonts;
    return fonts;
}

QString _registrationKey(const QString &path)
{
    const QFileInfo info(path);
    return info.absoluteFilePath() + u'\n' +
           QString::number(info.lastModified().toMSecsSinceEpoch()) + u'\n' +
           QString::number(info.size());
}

// Runs the registry query with its arguments as a list (no shell) and answers its output.
QCoro::Task<QString> _queryFontRegistry()
{
    QProcess process;
    auto coProcess = qCoro(process);
    const QStringList arguments{QStringLiteral("query"), _registryFontsKey};
    if (!co_await coProcess.start(QStringLiteral("reg"), arguments))
        throw std::runtime_error("reg query did not start: " + process.errorString().toStdString());
    co_await coProcess.waitForFinished();
    co_return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// A font file is offered unless its family is already listed as an entry of its own.
void _appendUserFonts(QStringList &list, const QList<QvFont> &fonts)
{
    for (const QvFont &font : fonts) {
        if (!list.contains(font.family))
            list.append(font.family + QStringLiteral(": ") + font.path);
    }
}

} // namespace

Observable<QString> &FontSettingUtils::defaultFontFamily()
{
    static Observable<QString> value;
    return value;
}

Observable<QStringList> &FontSettingUtils::defaultFontFamilyFallback()
{
    static Observable<QStringList> value;
    return value;
}

Observable<QString> &FontSettingUtils::editorFontFamily()
{
    static Observable<QString> value;
    return value;
}

Observable<QStringList> &FontSettingUtils::editorFontFamilyFallback()
{
    static Observable<QStringList> value;
    return value;
}

const QMap<QString, QString> &FontSettingUtils::winFontMap()
{
    static const QMap<QString, QString> map{
        {QStringLiteral("SimHei"), QStringLiteral("黑体")},
        {QStringLiteral("KaiTi"), QStringLiteral("楷体")},
        {QStringLiteral("DengXian"), QStringLiteral("等线")},
        {QStringLiteral("DengXian Light"), QStringLiteral("等线 Light")},
        {QStringLiteral("FangSong"), QStringLiteral("仿宋")},
        {QStringLiteral("SimSun"), QStringLiteral("宋体")},
        {QStringLiteral("NSimSun"), QStringLiteral("新宋体")},
        {QStringLiteral("方正舒体"), QStringLiteral("方正舒体")},
        {QStringLiteral("方正姚体"), QStringLiteral("方正姚体")},
        {QStringLiteral("隶书"), QStringLiteral("隶书")},
        {QStringLiteral("幼圆"), QStringLiteral("幼圆")},
        {QStringLiteral("Microsoft JhengHei"), QStringLiteral("Microsoft JhengHei")},
        {QStringLiteral("华文彩云"), QStringLiteral("华文彩云")},
        {QStringLiteral("华文仿宋"), QStringLiteral("华文仿宋")},
        {QStringLiteral("华文琥珀"), QStringLiteral("华文琥珀")},
        {QStringLiteral("华文楷体"), QStringLiteral("华文楷体")},
        {QStringLiteral("华文隶书"), QStringLiteral("华文隶书")},
        {QStringLiteral("华文宋体"), QStringLiteral("华文宋体")},
        {QStringLiteral("华文细黑"), QStringLiteral("华文细黑")},
        {QStringLiteral("华文行楷"), QStringLiteral("华文行楷")},
        {QStringLiteral("华文新魏"), QStringLiteral("华文新魏")},
        {QStringLiteral("华文中宋"), QStringLiteral("华文中宋")},
        {QStringLiteral("Noto Sans SC"), QStringLiteral("Noto Sans SC")},
        {QStringLiteral("Yu Gothic Regular"), QStringLiteral("Yu Gothic")},
    };
    return map;
}

const QMap<QString, QString> &FontSettingUtils::linuxFamilyMap()
{
    // Sans-serif (hei) faces and the packaged Source Han Sans draw with Noto Sans CJK SC,
    // which is Source Han Sans under another name; the song faces with Noto Serif CJK SC.
    // Windows fonts without a counterpart here are offered only when actually installed.
    static const QMap<QString, QString> map{
        {QStringLiteral("微软雅黑"), QStringLiteral("Noto Sans CJK SC")},
        {QStringLiteral("Microsoft YaHei"), QStringLiteral("Noto Sans CJK SC")},
        {QStringLiteral("黑体"), QStringLiteral("Noto Sans CJK SC")},
        {QStringLiteral("宋体"), QStringLiteral("Noto Serif CJK SC")},
        {QStringLiteral("font_source_han_sans_cn_regular"), QStringLiteral("Noto Sans CJK SC")},
    };
    return map;
}

QCoro::Task<> FontSettingUtils::initDefaultFontFamily()
{
    _installPlatformSubstitutes();
    defaultFontFamily().set(QStringLiteral("Arial"));
    defaultFontFamilyFallback().set(_platformFamilies({_packagedFallback}));
    co_return;
}

QCoro::Task<> FontSettingUtils::initEditorFontFamily()
{
    _installPlatformSubstitutes();
    const QStringList parts =
        SettingUtils::editorFontFamily().getValue().split(QStringLiteral(": "));
    const QString &family = parts.first();
    if (parts.size() >= 2)
        co_await loadFontFromFile(parts.at(1), family);
    else if (_isBareFontFilePath(family))
        co_await loadFontFromFile(family, family);
    editorFontFamily().set(family);
    editorFontFamilyFallback().set(_platformFamilies(
        {QStringLiteral("Arial"), QStringLiteral("Microsoft YaHei"), _msYaHeiCn}));
}

QCoro::Task<QString> FontSettingUtils::loadFontFromFile(QString path, QString family)
{
    if (path.isEmpty())
        co_return QString();
    try {
        const QString registration = _registrationKey(path);
        QStringList families = _registeredFonts().value(registration);
        if (families.isEmpty()) {
            // A named job: gcc 12 destroys the captures of a closure passed as a temporary
            // to a coroutine twice.
            const auto job = [path] {
                return FileUtils::readAllSync(path);
            };
            const FileUtils::ReadResult file = co_await WorkerMangerUtils::execute(job);
            if (!file.error.isEmpty()) {
                qDebug() << "font file not loaded:" << path << file.error;
                co_return QString();
            }
            const int id = QFontDatabase::addApplicationFontFromData(file.data);
            if (id < 0) {
                qDebug() << "font file not loaded: not a usable font:" << path;
                co_return QString();
            }
            families = QFontDatabase::applicationFontFamilies(id);
            _registeredFonts().insert(registration, families);
        }
        // The font database registers a file under the families in its name table; the name
        // it is asked for (a base name, a path, a shown name) is made to resolve to them.
        if (!families.contains(family, Qt::CaseInsensitive)) {
            QFont::removeSubstitutions(family);
            QFont::insertSubstitutions(family, families);
        }
        co_return family;
    } catch (const std::exception &error) {
        qDebug() << "font file not loaded:" << path << error.what();
        co_return QString();
    }
}

QStringList FontSettingUtils::sortFontList(QStringList entries)
{
    entries.removeDuplicates();
    struct Keyed
    {
        QString text;
        bool chinese;
        QString pinyin;
    };
    QList<Keyed> keyed;
    keyed.reserve(entries.size());
    try {
        for (const QString &entry : std::as_const(entries)) {
            const bool chinese = _isChineseInitial(entry);
            keyed.append({entry, chinese, chinese ? _pinyin(entry.front()) : QString()});
        }
    } catch (const std::exception &error) {
        qDebug() << "font list left unsorted:" << error.what();
        return entries;
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed &a, const Keyed &b) {
        if (a.text.isEmpty() || b.text.isEmpty())
            return a.text.isEmpty() && !b.text.isEmpty();
        if (a.chinese != b.chinese)
            return a.chinese;
        if (a.chinese && a.pinyin != b.pinyin)
            return a.pinyin < b.pinyin;
        return a.text < b.text;
    });
    QStringList sorted;
    sorted.reserve(keyed.size());
    for (const Keyed &entry : std::as_const(keyed))
        sorted.append(entry.text);
    return sorted;
}

QCoro::Task<QStringList> FontSettingUtils::loadFontList()
{
    QStringList entries{QString()};
    entries.append(co_await loadWindowsFontList());
    // The sort builds the pinyin transliterator on its first use, a tenth of a second or more:
    // on a worker, so the window that asked (a book opening) paints its first frame without
    // waiting for it. Without the pool (a program that never started it) it sorts here.
    if (!WorkerMangerUtils::pool())
        co_return sortFontList(std::move(entries));
    // A named job: gcc 12 destroys the captures of a closure passed as a temporary to a
    // coroutine twice.
    const auto job = [entries] {
        return sortFontList(entries);
    };
    co_return co_await WorkerMangerUtils::execute(job);
}

QStringList FontSettingUtils::registryFontNames(const QString &registryOutput)
{
    QStringList names;
    const auto &map = winFontMap();
    const QStringList lines = registryOutput.split(u'\n');
    for (const QString &line : lines) {
        const qsizetype paren = line.indexOf(u'(');
        const QString valueName = paren < 0 ? line : line.left(paren);
        const QStringList parts = valueName.split(u'&');
        for (const QString &part : parts) {
            const auto found = map.constFind(part.trimmed());
            if (found != map.cend())
                names.append(found.value());
        }
    }
    return names;
}

QStringList FontSettingUtils::userFontFolders()
{
    if constexpr (_onWindows) {
        return {qEnvironmentVariable("USERPROFILE") +
                QStringLiteral("/AppData/Local/Microsoft/Windows/Fonts/")};
    }
    QStringList folders{
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
            QStringLiteral("/fonts"),
        QDir::homePath() + QStringLiteral("/.fonts"),
    };
    folders.removeDuplicates();
    return folders;
}

QCoro::Task<QStringList> FontSettingUtils::loadWindowsFontList()
{
    QStringList list{_msYaHeiCn};
    try {
        if constexpr (_onWindows) {
            list.append(registryFontNames(co_await _queryFontRegistry()));
        } else {
            // The system font database (fontconfig, over the standard font folders) stands in
            // for the registry: a table font is offered when it, or its Noto counterpart, is
            // installed.
            _installPlatformSubstitutes();
            const QStringList families = QFontDatabase::families();
            const auto &map = winFontMap();
            for (auto it = map.cbegin(); it != map.cend(); ++it) {
                const QString counterpart = linuxFamilyMap().value(it.value());
                if (_systemHasFamily(families, it.key()) ||
                    _systemHasFamily(families, it.value()) ||
                    (!counterpart.isEmpty() && _systemHasFamily(families, counterpart)))
                    list.append(it.value());
            }
        }
        const QStringList folders = userFontFolders();
        for (qsizetype i = 0; i < folders.size(); ++i) {
            const QList<QvFont> fonts = co_await TtfUtils::loadFontList(folders.at(i));
            _appendUserFonts(list, fonts);
        }
    } catch (const std::exception &error) {
        qDebug() << "font list incomplete:" << error.what();
    }
    co_return list;
}

void FontSettingUtils::setFontFilePicker(FontFilePicker picker)
{
    g_picker.install(std::move(picker));
}

QCoro::Task<> FontSettingUtils::pickFontFile()
{
    const FontFilePicker picker = g_picker.get();
    if (!picker)
        co_return;
    const bool allowAnyType = KvStore::getBool(SettingKeys::filePickerAllowAnyType.key,
                                               SettingKeys::filePickerAllowAnyType.defaultValue);
    std::optional<QString> chosen;
    try {
        chosen = co_await picker(allowAnyType);
    } catch (const std::exception &error) {
        if (QString::fromUtf8(error.what()).contains(QLatin1String("Unsupported filter"))) {
            KvStore::putBool(SettingKeys::filePickerAllowAnyType.key, true);
            ToastUtils::show(QStringLiteral("操作失败，请重试！"));
        }
        co_return;
    }
    if (!chosen || chosen->isEmpty())
        co_return;
    const QString fileName = QFileInfo(*chosen).fileName();
    if (fileName.isEmpty())
        co_return;

    const QString target =
        PathUtils::applicationSupportPath() + QStringLiteral("/font/") + fileName;
    const QString copied = co_await FileUtils::copy(*chosen, target);
    if (copied.isEmpty())
        co_return;
    const QString lower = copied.toLower();
    if (lower.endsWith(QLatin1String("ttf")) || lower.endsWith(QLatin1String("otf"))) {
        SettingUtils::editorFontFamily().setValue(copied);
        co_await initEditorFontFamily();
    } else {
        ToastUtils::show(QStringLiteral("请选择.ttf或.otf格式的字体文件！"));
    }
}

void FontSettingUtils::resetDefaultFontFamily()
{
    SettingUtils::editorFontFamily().setValue(QString());
    editorFontFamily().set(QString());
}
