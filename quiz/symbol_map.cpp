// SPDX-FileCopyrightText: 2026 The vorlind developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/symbol_map.h"

#include <QRandomGenerator>

QStringList SymbolMap::value(const QString &symbol) const
{
    const auto found = m_index.constFind(symbol);
    return found == m_index.cend() ? QStringList() : m_slots.at(*found).answers;
}

QStringList SymbolMap::keys() const
{
    QStringList symbols;
    symbols.reserve(m_live);
    for (const Slot &slot : m_slots) {
        if (slot.live)
            symbols.append(slot.symbol);
    }
    return symbols;
}

void SymbolMap::insert(const QString &symbol, const QStringList &answers)
{
    const auto found = m_index.constFind(symbol);
    if (found != m_index.cend()) {
        m_slots[*found].answers = answers;
        return;
    }
    m_index.insert(symbol, m_slots.size());
    m_slots.append({symbol, answers});
    ++m_live;
}

void SymbolMap::remove(const QString &symbol)
{
    const auto found = m_index.constFind(symbol);
    if (found == m_index.cend())
        return;
    Slot &slot = m_slots[*found];
    slot = Slot {{}, {}, false};
    m_index.erase(found);
    --m_live;
    if (m_live == 0)
        clear();
    else if (m_slots.size() > 2 * m_live)
        compact();
}

void SymbolMap::clear()
{
    m_slots.clear();
    m_index.clear();
    m_live = 0;
}

void SymbolMap::compact()
{
    QList<Slot> live_slots;
    live_slots.reserve(m_live);
    for (Slot &slot : m_slots) {
        if (!slot.live)
            continue;
        m_index[slot.symbol] = live_slots.size();
        live_slots.append(std::move(slot));
    }
    m_slots = std::move(live_slots);
}

QString SymbolMap::random_key(const QString &excluded) const
{
    Q_ASSERT(m_live > 0);
    const bool can_avoid = m_live > 1 && contains(excluded);
    // Rejection sampling is uniform over the live slots that are not excluded,
    // and with at least half of the slots live it needs few tries on average.
    for (;;) {
        const Slot &slot = m_slots.at(QRandomGenerator::global()->bounded(qint64(m_slots.size())));
        if (slot.live && !(can_avoid && slot.symbol == excluded))
            return slot.symbol;
    }
}
