// SPDX-FileCopyrightText: 2026 The vorlind developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/question_cycle.h"
#include "quiz/symbol_map.h"

#include <QHash>
#include <QTest>

using namespace Qt::StringLiterals;

class SymbolMapTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keeps_insertion_order();
    void insert_of_a_known_symbol_replaces_in_place();
    void removal_keeps_the_order_of_the_rest();
    void random_key_is_uniform_and_avoids_the_excluded();
    void random_key_of_a_single_symbol_repeats_it();
    void random_key_after_heavy_removal();
};

void SymbolMapTest::keeps_insertion_order()
{
    SymbolMap map;
    QVERIFY(map.isEmpty());
    map.insert(u"b"_s, {u"bee"_s});
    map.insert(u"a"_s, {u"ay"_s, u"eh"_s});
    map.insert(u"c"_s, {u"see"_s});
    QCOMPARE(map.size(), 3);
    QCOMPARE(map.keys(), (QStringList {u"b"_s, u"a"_s, u"c"_s}));
    QVERIFY(map.contains(u"a"_s));
    QVERIFY(!map.contains(u"A"_s));
    QCOMPARE(map.value(u"a"_s), (QStringList {u"ay"_s, u"eh"_s}));
    QCOMPARE(map.value(u"missing"_s), QStringList());
}

void SymbolMapTest::insert_of_a_known_symbol_replaces_in_place()
{
    SymbolMap map;
    map.insert(u"a"_s, {u"1"_s});
    map.insert(u"b"_s, {u"2"_s});
    map.insert(u"a"_s, {u"3"_s});
    QCOMPARE(map.size(), 2);
    QCOMPARE(map.keys(), (QStringList {u"a"_s, u"b"_s}));
    QCOMPARE(map.value(u"a"_s), QStringList {u"3"_s});
}

void SymbolMapTest::removal_keeps_the_order_of_the_rest()
{
    SymbolMap map;
    QStringList expected;
    for (int i = 0; i < 100; ++i) {
        map.insert(QString::number(i), {QString::number(i * 2)});
        expected.append(QString::number(i));
    }
    // Enough removals to force several compactions.
    for (int i = 0; i < 100; i += 3) {
        map.remove(QString::number(i));
        expected.removeOne(QString::number(i));
        QCOMPARE(map.keys(), expected);
    }
    map.remove(u"not there"_s);
    QCOMPARE(map.size(), expected.size());
    for (const QString &key : expected)
        QCOMPARE(map.value(key), QStringList {QString::number(key.toInt() * 2)});
    map.insert(u"new"_s, {});
    QCOMPARE(map.keys().last(), u"new"_s);

    for (const QString &key : map.keys())
        map.remove(key);
    QVERIFY(map.isEmpty());
    QCOMPARE(map.keys(), QStringList());
}

void SymbolMapTest::random_key_is_uniform_and_avoids_the_excluded()
{
    SymbolMap map;
    for (const QString &key : {u"a"_s, u"b"_s, u"c"_s, u"d"_s})
        map.insert(key, {});
    QHash<QString, int> seen;
    const int draws = 8000;
    for (int i = 0; i < draws; ++i)
        ++seen[get_random_key_str(map, u"b"_s)];
    QCOMPARE(seen.value(u"b"_s), 0);
    // Each of the other three expects 2667 draws; 2200 is more than ten
    // standard deviations away, so this never fails by chance.
    for (const QString &key : {u"a"_s, u"c"_s, u"d"_s})
        QVERIFY2(seen.value(key) > 2200, qPrintable(key));

    seen.clear();
    for (int i = 0; i < draws; ++i)
        ++seen[get_random_key_str(map)];
    for (const QString &key : map.keys())
        QVERIFY2(seen.value(key) > 1600, qPrintable(key));
}

void SymbolMapTest::random_key_of_a_single_symbol_repeats_it()
{
    SymbolMap map;
    map.insert(u"only"_s, {});
    QCOMPARE(get_random_key_str(map, u"only"_s), u"only"_s);
    QCOMPARE(get_random_key_str(map, u"other"_s), u"only"_s);
}

void SymbolMapTest::random_key_after_heavy_removal()
{
    SymbolMap map;
    for (int i = 0; i < 1000; ++i)
        map.insert(QString::number(i), {});
    for (int i = 0; i < 998; ++i)
        map.remove(QString::number(i));
    QHash<QString, int> seen;
    for (int i = 0; i < 200; ++i)
        ++seen[get_random_key_str(map, u"998"_s)];
    QCOMPARE(seen.keys(), QStringList {u"999"_s});
}

QTEST_GUILESS_MAIN(SymbolMapTest)
#include "symbol_map_test.moc"
