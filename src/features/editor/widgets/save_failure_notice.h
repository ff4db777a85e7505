#pragma once

#include <QWidget>

class QvText;

// The editor's line that says a chapter could not be stored ("保存失败：磁盘空间不足"), shown
// while any open chapter's save keeps failing and gone once a save succeeds. It blocks nothing:
// the writer goes on typing and the document keeps trying.
class SaveFailureNotice final : public QWidget
{
    Q_OBJECT
public:
    explicit SaveFailureNotice(QWidget *parent = nullptr);

    QString text() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void follow();

    QvText *m_text;
};
