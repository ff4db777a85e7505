#pragma once

#include "features/editor/utils/editor_area_width.h"

#include <QPointer>
#include <QWidget>

class BookLogic;
class CatalogView;
class EditorRightAreaView;

// The editor window's middle row: the catalog panel, a line, the centre, a line and the right
// side panel, with a drag handle at the inner edge of each side panel. The panels follow their
// stored widths (narrowed while the window is too narrow for them and the text, see
// EditorAreaWidth::shownPanels); a handle stores the new width on every move and a double click
// gives 210.
class EditorWorkingRow final : public QWidget
{
    Q_OBJECT
public:
    EditorWorkingRow(BookLogic *bookLogic, QWidget *centre, QWidget *parent = nullptr);

    QWidget *leftArea() const { return m_left; }
    CatalogView *catalogView() const { return m_catalog; }
    EditorRightAreaView *rightArea() const { return m_right; }
    QWidget *leftHandle() const { return m_leftHandle; }
    QWidget *rightHandle() const { return m_rightHandle; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    EditorAreaWidth::PanelWidths shownWidths() const;
    void applyWidths();
    void placeHandles(const EditorAreaWidth::PanelWidths &shown);

    QPointer<BookLogic> m_bookLogic;
    QWidget *m_left = nullptr;
    CatalogView *m_catalog = nullptr;
    EditorRightAreaView *m_right = nullptr;
    QWidget *m_leftHandle = nullptr;
    QWidget *m_rightHandle = nullptr;
};
