#pragma once

class QString;
class QWidget;
class QvText;

// The bold title above an option group or a field.
QvText *makeNameViewTitle(const QString &title, QWidget *parent = nullptr);
