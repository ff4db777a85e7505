#include "widgets/webview/qv_web_engine_loader.h"

#include "core/utils/catch_utils.h"
#include "widgets/webview/qv_web_engine.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonObject>
#include <QOpenGLContext>
#include <QPluginLoader>
#include <QStringList>
#include <QSurfaceFormat>
#include <memory>

// QtGui's setter of the global share context, declared in its private headers (which Debian
// does not ship); Qt WebEngine and QGuiApplication set it through the same function.
QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);
QT_END_NAMESPACE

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

// What Qt::AA_ShareOpenGLContexts does when it is set before the application object exists,
// done when the engine comes instead: QGuiApplication then makes a global OpenGL context that
// Qt WebEngine's contexts share textures with, before the engine's library is loaded. At
// start-up that context costs the whole OpenGL driver stack (Mesa with LLVM, some 25
// libraries and 58 MB) and 80-140 ms before the first frame, for windows that all draw with
// the raster engine. No other OpenGL context exists in the process before this one.
void shareOpenGLContexts()
{
    // The attribute itself is left alone: set now, it only earns a warning, and the engine asks
    // for the context, not for the attribute.
    if (QOpenGLContext::globalShareContext())
        return;
    auto *context = new QOpenGLContext(QCoreApplication::instance());
    context->setFormat(QSurfaceFormat::defaultFormat());
    context->create();
    qt_gl_set_global_share_context(context);
    QObject::connect(context, &QObject::destroyed, [] { qt_gl_set_global_share_context(nullptr); });
}

// The engine from the plugin in folder, or nullptr with the reason added to reasons.
QvWebEngine *loadFrom(const QString &folder, QStringList &reasons)
{
    // An absolute path: QPluginLoader looks a bare name up on Qt's plugin path.
    const QString path =
        QDir(folder).absoluteFilePath(QString::fromLatin1(QvWebEngineLoader::pluginName));
    auto loader = std::make_unique<QPluginLoader>(path);
    if (loader->fileName().isEmpty()) {
        reasons << QStringLiteral("no plugin in ") + QDir(folder).absolutePath();
        return nullptr;
    }
    // The interface is read from the file without loading it: no code of a file that is not our
    // plugin, or was built against another version of the interface, ever runs.
    const QString iid = loader->metaData().value(QStringLiteral("IID")).toString();
    if (iid != QLatin1StringView(QvWebEngine_iid)) {
        reasons << loader->fileName() + (iid.isEmpty()
                                             ? QStringLiteral(" is not a Qt plugin")
                                             : QString(QStringLiteral(" is a plugin of ") + iid));
        return nullptr;
    }
    shareOpenGLContexts();
    auto *engine = qobject_cast<QvWebEngine *>(loader->instance());
    if (!engine) {
        reasons << loader->errorString();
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
    CatchUtils::postErrorLog(QStringLiteral("web engine plugin not loaded: ") +
                             reasons.join(QStringLiteral("; ")));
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
