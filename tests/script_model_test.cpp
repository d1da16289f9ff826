// SPDX-FileCopyrightText: 2026 The vorlind developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "script/builtin.h"
#include "script/script.h"

#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;

class ScriptModelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void zip_one_pairs_data();
    void zip_one_pairs();
    void grouping_data();
    void grouping();
    void metadata_comes_from_the_first_three_rows();
    void builtin_script_has_three_tables_of_the_whole_block();
    void builtin_rows_pair_related_code_points();
    void builtin_settings();
};

void ScriptModelTest::zip_one_pairs_data()
{
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QList<SymbolPair>>("pairs");

    QTest::addRow("no_cells") << QStringList() << QList<SymbolPair>();
    QTest::addRow("one_cell_is_dropped") << QStringList {u"a"_s} << QList<SymbolPair>();
    QTest::addRow("two_cells") << QStringList {u"a"_s, u"b"_s}
                               << QList<SymbolPair> {{u"a"_s, u"b"_s}};
    QTest::addRow("odd_last_cell_is_dropped")
        << QStringList {u"a"_s, u"b"_s, u"c"_s} << QList<SymbolPair> {{u"a"_s, u"b"_s}};
    QTest::addRow("blank_pair") << QStringList {QString(), QString()}
                                << QList<SymbolPair> {{QString(), QString()}};
    QTest::addRow("order_kept") << QStringList {u"x"_s, u"1"_s, u"y"_s, u"2"_s, u""_s,
        u""_s} << QList<SymbolPair> {{u"x"_s, u"1"_s}, {u"y"_s, u"2"_s}, {QString(), QString()}};
}

void ScriptModelTest::zip_one_pairs()
{
    QFETCH(QStringList, cells);
    QFETCH(QList<SymbolPair>, pairs);
    QCOMPARE(zip_one(cells), pairs);
}

void ScriptModelTest::grouping_data()
{
    QTest::addColumn<ScriptRows>("rows");
    QTest::addColumn<ScriptTables>("tables");

    const ScriptRows head = {{u"Demo"_s}, {u"F"_s, u"x"_s}, {u"F"_s}};
    const QStringList row_a1 = {u"a"_s, u"1"_s, u"b"_s, u"2"_s};
    const QStringList row_a2 = {u"c"_s, u"3"_s, QString(), QString()};
    const QStringList row_b1 = {u"d"_s, u"4"_s};

    QTest::addRow("two_tables_in_file_order")
        << (head + ScriptRows {{u"A"_s}, row_a1, row_a2, {u"B"_s}, row_b1})
        << ScriptTables {{u"A"_s, {row_a1, row_a2}}, {u"B"_s, {row_b1}}};
    QTest::addRow("blank_pairs_are_kept")
        << (head + ScriptRows {{u"A"_s}, row_a2}) << ScriptTables {{u"A"_s, {row_a2}}};
    QTest::addRow("empty_table_name")
        << (head + ScriptRows {{QString()}, row_b1, {QString()}, row_a1})
        << ScriptTables {{QString(), {row_b1}}, {QString(), {row_a1}}};
    QTest::addRow("name_after_name_gives_a_table_without_rows")
        << (head + ScriptRows {{u"A"_s}, {u"B"_s}, row_b1})
        << ScriptTables {{u"A"_s, {}}, {u"B"_s, {row_b1}}};
    QTest::addRow("entry_row_in_row_four_joins_the_first_table")
        << (head + ScriptRows {row_b1, {u"B"_s}, row_a1})
        << ScriptTables {{QString(), {row_b1}}, {u"B"_s, {row_a1}}};
}

void ScriptModelTest::grouping()
{
    QFETCH(ScriptRows, rows);
    QFETCH(ScriptTables, tables);
    QCOMPARE(script_filedata_to_array(rows), tables);
}

void ScriptModelTest::metadata_comes_from_the_first_three_rows()
{
    const ScriptRows rows = {{u"Runes"_s}, {QString(), QString()}, {u"Noto Sans Runic"_s, u"A,B"_s},
        {u"t"_s}, {u"x"_s, u"y"_s}};
    const ScriptMetadata metadata = get_script_metadata(rows);
    QCOMPARE(metadata.scriptname, u"Runes"_s);
    QCOMPARE(metadata.default_font, QString());
    QCOMPARE(metadata.demostr, QString());
    QCOMPARE(metadata.showfonts, (QStringList {u"Noto Sans Runic"_s, u"A,B"_s}));
}

void ScriptModelTest::builtin_script_has_three_tables_of_the_whole_block()
{
    const ScriptTables &script = builtin::default_script;
    QCOMPARE(script.size(), 3);
    QCOMPARE(script.at(0).name, u"tall/deep"_s);
    QCOMPARE(script.at(1).name, u"short"_s);
    QCOMPARE(script.at(2).name, u"compound"_s);
    QCOMPARE(script.at(0).entry_rows.size(), 10);
    QCOMPARE(script.at(1).entry_rows.size(), 10);
    QCOMPARE(script.at(2).entry_rows.size(), 4);

    QSet<char32_t> code_points;
    for (const SymbolTable &table : script) {
        for (const QStringList &row : table.entry_rows) {
            QCOMPARE(row.size(), 4);
            for (const auto &[symbol, answer] : zip_one(row)) {
                const QList<uint> ucs4 = symbol.toUcs4();
                QCOMPARE(ucs4.size(), 1);
                code_points.insert(ucs4.first());
                QVERIFY(!answer.isEmpty());
                QVERIFY(!answer.contains(u'_'));
            }
        }
    }
    QCOMPARE(code_points.size(), 48);
    for (char32_t c = 0x10450; c <= 0x1047F; ++c)
        QVERIFY2(code_points.contains(c), qPrintable(QString::number(c, 16)));
}

void ScriptModelTest::builtin_rows_pair_related_code_points()
{
    const ScriptTables &script = builtin::default_script;
    for (qsizetype t = 0; t < script.size(); ++t) {
        const uint step = t < 2 ? 10 : 1;
        for (const QStringList &row : script.at(t).entry_rows)
            QCOMPARE(row.at(2).toUcs4().first(), row.at(0).toUcs4().first() + step);
    }
    const QStringList first = script.at(0).entry_rows.first();
    QCOMPARE(first, (QStringList {u"\U00010450"_s, u"peep"_s, u"\U0001045A"_s, u"bib"_s}));
    const QStringList last = script.at(2).entry_rows.last();
    QCOMPARE(last, (QStringList {u"\U0001047E"_s, u"ian"_s, u"\U0001047F"_s, u"you"_s}));
    QCOMPARE(script.at(1).entry_rows.at(9).at(3), u"awe"_s);
}

void ScriptModelTest::builtin_settings()
{
    QCOMPARE(builtin::default_scriptname, u"Shavian"_s);
    QCOMPARE(builtin::default_font, u"Inter Alia"_s);
    QCOMPARE(builtin::default_demostr, u"\U00010456\U00010477"_s);
    QCOMPARE(builtin::default_showfonts.size(), 25);
    QCOMPARE(builtin::default_showfonts.first(), u"Inter Alia"_s);
    QCOMPARE(builtin::default_showfonts.at(16), u"Quixotic Sixteen,Quantum"_s);
    QCOMPARE(builtin::default_showfonts.at(20), u"Quantum Screen,Quantum Video"_s);
    QCOMPARE(builtin::default_showfonts.last(), u"Newspaper Bleed Shavian"_s);
}

QTEST_GUILESS_MAIN(ScriptModelTest)
#include "script_model_test.moc"
