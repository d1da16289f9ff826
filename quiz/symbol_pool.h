// SPDX-FileCopyrightText: 2026 The vorlind developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "quiz/symbol_map.h"

#include <QStringList>

/// The symbols of one entry row with their answers split at every "_"; blank
/// pairs are left out, empty alternatives kept.
SymbolEntries symbol_dict_from_row(const QStringList &entry_row);
