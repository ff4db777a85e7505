#pragma once

#include "core/document/qv_text_editing_controller.h"
#include "widgets/qv_text_field/qv_text_field.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>

// A shown window holding one focused field; the controller outlives the field.
struct TextFieldFixture
{
    explicit TextFieldFixture(const QString &text = {}, int maxLines = 1, QSize size = {400, 300})
        : controller(text)
    {
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(10, 10, 10, 10);
        field = new QvTextField(&controller, &window);
        field->setMaxLines(maxLines);
        layout->addWidget(field);
        layout->addStretch(maxLines == 0 ? 0 : 1);
        window.resize(size);
        window.show();
        window.activateWindow();
        field->setFocus();
        QApplication::processEvents();
    }

    void key(Qt::Key k, const QString &text = {}, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, k, mods, text);
        QApplication::sendEvent(field, &press);
        QKeyEvent release(QEvent::KeyRelease, k, mods, text);
        QApplication::sendEvent(field, &release);
    }
    void type(const QString &text) { key(Qt::Key_unknown, text); }

    void preedit(const QString &text)
    {
        QInputMethodEvent event(text, {});
        QApplication::sendEvent(field, &event);
    }
    void commit(const QString &text)
    {
        QInputMethodEvent event;
        event.setCommitString(text);
        QApplication::sendEvent(field, &event);
    }

    // Mouse events on the viewport, positions in viewport coordinates.
    void mouse(QEvent::Type type, QPointF at, Qt::MouseButton button = Qt::LeftButton,
               Qt::MouseButtons buttons = Qt::LeftButton)
    {
        QWidget *viewport = field->viewport();
        QMouseEvent event(type, at, viewport->mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    }
    void press(QPointF at) { mouse(QEvent::MouseButtonPress, at); }
    void move(QPointF at) { mouse(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton); }
    void release(QPointF at)
    {
        mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    }

    // The middle of the character at offset, in viewport coordinates.
    QPointF charCenter(int offset)
    {
        const QRectF a = *field->caretRectAt(offset);
        const QRectF b = *field->caretRectAt(offset + 1);
        return {(a.left() + b.left()) / 2, a.center().y()};
    }
    QPointF caretPoint(int offset) { return field->caretRectAt(offset)->center(); }

    QvTextEditingController controller;
    QWidget window;
    QvTextField *field = nullptr;
};
