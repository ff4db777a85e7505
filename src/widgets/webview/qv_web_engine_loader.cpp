#include "widgets/webview/qv_web_engine_loader.h"

#include "core/utils/catch_utils.h"
#include "widgets/webview/qv_web_engine.h"

#include <QCoreApplication>
#include <QDir>
#include <QPluginLoader>
#include <QStringList>

#include <memory>

namespace {
QString &pluginFolder()
{
    static QString folder;
    return folder;
}

QvWebEngine *&loadedEngine()
{
    static QvWebEngine *engine = nullptr;
    return engine;
}

// The loader of the plugin in use. Kept for the rest of the process, and never deleted: the
// engine's profiles and views live on the plugin's code, and a loader that goes counts the
// library as no longer used.
QPluginLoader *&keptLoader()
{
    static QPluginLoader *loader = nullptr;
    return loader;
}

// The engine from the plugin in folder, or nullptr with the reason added to reasons.
QvWebEngine *loadFrom(const QString &folder, QStringList &reasons)
{
    // An absolute path: QPluginLoader looks a bare name up on Qt's plugin path.
    const QString path = QDir(folder).absoluteFilePath(QString::fromLatin1(QvWebEngineLoader::pluginName));
    auto loader = std::make_unique<QPluginLoader>(path);
    if (loader->fileName().isEmpty()) {
        reasons << QStringLiteral("no plugin in ") + QDir(folder).absolutePath();
        return nullptr;
    }
    QObject *root = loader->instance();
    if (!root) {
        reasons << loader->errorString();
        return nullptr;
    }
    auto *engine = qobject_cast<QvWebEngine *>(root);
    if (!engine) {
        reasons << loader->fileName() + QStringLiteral(" is not the web engine plugin");
        loader->unload();
        return nullptr;
    }
    keptLoader() = loader.release();
    return engine;
}
} // namespace

QvWebEngine *QvWebEngineLoader::engine()
{
    if (loadedEngine())
        return loadedEngine();
    QStringList folders;
    if (!pluginFolder().isEmpty())
        folders << pluginFolder();
    folders << QCoreApplication::applicationDirPath();
    QStringList reasons;
    for (const QString &folder : std::as_const(folders)) {
        if (QvWebEngine *engine = loadFrom(folder, reasons)) {
            loadedEngine() = engine;
            return engine;
        }
    }
    CatchUtils::postErrorLog(QStringLiteral("web engine plugin not loaded: ") + reasons.join(QStringLiteral("; ")));
    return nullptr;
}

bool QvWebEngineLoader::loaded()
{
    return loadedEngine() != nullptr;
}

void QvWebEngineLoader::setPluginFolder(const QString &folder)
{
    pluginFolder() = folder;
}
