#pragma once

#include "features/editor/modules/bg/editor_bg_composer.h"

#include <QCoroTask>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <optional>

// The editor's background: the bottom layer of the editor page, filling its parent. A colour
// value is a plain fill; a picture is stretched over the whole area with the chosen effect.
//
// Composing a picture (decode, stretch, blur, multiply) is too slow for the UI thread, so it
// runs on a thread of its own; the result is cached by path, size, effect and orientation and
// a repaint only blits it. While the window is being resized the last picture is drawn
// stretched, and the new size is composed once the size has held still for a moment.
class EditorBg final : public QWidget
{
    Q_OBJECT
public:
    explicit EditorBg(QWidget *parent = nullptr);
    ~EditorBg() override;

    // What is shown now: the colour, or the picture's request; for tests and benchmarks.
    std::optional<QColor> color() const { return m_color; }
    const EditorBgComposer::Request &request() const { return m_wanted; }
    // True while the picture for the current size is not composed yet.
    bool isComposing() const { return m_pending; }
    // The picture that the next repaint draws (null for colours and failed pictures).
    const QImage &picture() const { return m_picture; }
    // Whether the picture could not be read (the placeholder is shown).
    bool isPlaceholder() const { return m_failed; }

    // How long a size must hold still before it is composed.
    static constexpr int resizeDebounceMs = 60;

Q_SIGNALS:
    // A composed picture arrived and is shown.
    void pictureReady();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Reads the settings again and shows what they say.
    void refresh();
    // Shows the cached picture for the wanted request, or composes it (after delayMs).
    void showWanted(int delayMs);
    QCoro::Task<> composeWanted();
    void unawaitedCompose();
    EditorBgComposer::Request currentRequest() const;

    std::optional<QColor> m_color;
    EditorBgComposer::Request m_wanted;
    EditorBgComposer::Request m_shown;
    QImage m_picture;
    bool m_failed = false;
    bool m_pending = false;
    bool m_running = false;
    QTimer m_debounce;
};
