// SPDX-FileCopyrightText: 2026 The vorlind developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "script/script.h"

/// The Shavian script the program starts with, in the same forms a loaded file takes.
namespace builtin {
extern const QString default_scriptname;
extern const QString default_font;
extern const QString default_demostr;
extern const QStringList default_showfonts;
extern const ScriptTables default_script;
} // namespace builtin
