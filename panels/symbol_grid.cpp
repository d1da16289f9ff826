// SPDX-FileCopyrightText: 2026 The vorlind developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "panels/symbol_grid.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QScrollArea>
#include <QScrollBar>

SymbolGrid::SymbolGrid(int rows, int columns, QWidget *parent)
    : QTableWidget(rows, columns, parent)
{
    if (reveals_lazily()) {
        m_holders.resize(columns);
        m_parking = new QWidget(this);
        m_parking->hide();
    }
}

void SymbolGrid::place_holder(int column, QWidget *holder)
{
    if (!reveals_lazily()) {
        setCellWidget(0, column, holder);
        return;
    }
    holder->setParent(m_parking);
    m_holders[column] = holder;
}

QWidget *SymbolGrid::holder(int column) const
{
    return reveals_lazily() ? m_holders.value(column) : cellWidget(0, column);
}

void SymbolGrid::make_room_for_holders()
{
    if (!reveals_lazily() || m_holders.isEmpty() || !m_holders.first())
        return;
    // What QTableView's size hints take from a cell widget: its size hint
    // within its size limits, plus the grid line.
    const QWidget *sample = m_holders.first();
    const int grid_line = showGrid() ? 1 : 0;
    const int width =
        std::clamp(sample->sizeHint().width(), sample->minimumWidth(), sample->maximumWidth())
        + grid_line;
    const int height =
        std::clamp(sample->sizeHint().height(), sample->minimumHeight(), sample->maximumHeight())
        + grid_line;
    const int widest = horizontalHeader()->maximumSectionSize();
    for (int column = 0; column < columnCount(); ++column) {
        if (columnWidth(column) < width)
            setColumnWidth(column, std::min(width, widest));
    }
    if (rowHeight(0) < height)
        setRowHeight(0, std::min(height, verticalHeader()->maximumSectionSize()));
}

bool SymbolGrid::event(QEvent *event)
{
    const bool handled = QTableWidget::event(event);
    if (reveals_lazily()) {
        switch (event->type()) {
        case QEvent::Show:
            follow_scroll_area();
            reveal_visible_holders();
            break;
        case QEvent::Move:
        case QEvent::Resize:
            reveal_visible_holders();
            break;
        default:
            break;
        }
    }
    return handled;
}

bool SymbolGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (m_scroll_area && watched == m_scroll_area->viewport() && event->type() == QEvent::Resize)
        reveal_visible_holders();
    return QTableWidget::eventFilter(watched, event);
}

void SymbolGrid::follow_scroll_area()
{
    if (m_scroll_area)
        return;
    for (QWidget *ancestor = parentWidget(); ancestor && !m_scroll_area;
         ancestor = ancestor->parentWidget())
        m_scroll_area = qobject_cast<QScrollArea *>(ancestor);
    if (!m_scroll_area)
        return;
    connect(m_scroll_area->horizontalScrollBar(), &QScrollBar::valueChanged, this,
        &SymbolGrid::reveal_visible_holders);
    connect(m_scroll_area->verticalScrollBar(), &QScrollBar::valueChanged, this,
        &SymbolGrid::reveal_visible_holders);
    m_scroll_area->viewport()->installEventFilter(this);
}

void SymbolGrid::reveal_visible_holders()
{
    if (!m_scroll_area || !isVisible())
        return;
    QWidget *view = m_scroll_area->viewport();
    const QRect visible = QRect(mapFrom(view, QPoint(0, 0)), view->size()).intersected(rect());
    int first = 0;
    int last = -1;
    if (visible.intersects(QRect(0, rowViewportPosition(0), width(), rowHeight(0)))) {
        first = std::max(0, columnAt(visible.left()));
        last = columnAt(visible.right());
        if (last < 0)
            last = columnCount() - 1;
    }
    // Only the columns that left or entered the view are touched, so a scroll
    // costs what the view shows, never what the grid holds.
    for (int column = m_first_installed; column <= m_last_installed; ++column) {
        if (column < first || column > last)
            uninstall_holder(column);
    }
    for (int column = first; column <= last; ++column) {
        if (column < m_first_installed || column > m_last_installed)
            install_holder(column);
    }
    m_first_installed = first;
    m_last_installed = last;
}

void SymbolGrid::install_holder(int column)
{
    setCellWidget(0, column, m_holders.at(column));
}

void SymbolGrid::uninstall_holder(int column)
{
    QWidget *holder = m_holders.at(column);
    // Taking a cell widget out makes the view hide it and schedule its
    // deletion; the holder and its checkbox must live on, so the deletion is
    // called off again.
    removeCellWidget(0, column);
    QCoreApplication::removePostedEvents(holder, QEvent::DeferredDelete);
    holder->setParent(m_parking);
}
