// SPDX-FileCopyrightText: 2026 The vorlind developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/answer_check.h"
#include "quiz/question_cycle.h"
#include "quiz/symbol_pool.h"

#include <QTest>

using namespace Qt::StringLiterals;

class QuizLogicTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void longest_answer_data();
    void longest_answer();
    void prefix_search_data();
    void prefix_search();
    void verdict_data();
    void verdict();
    void hint_data();
    void hint();
    void symbol_dict_data();
    void symbol_dict();
};

void QuizLogicTest::longest_answer_data()
{
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<qsizetype>("code_points");
    QTest::addColumn<qsizetype>("utf16_units");

    QTest::addRow("empty_list") << QStringList() << qsizetype(0) << qsizetype(0);
    QTest::addRow("peep_and_its_symbol")
        << QStringList {u"peep"_s, u"\U00010450"_s} << qsizetype(4) << qsizetype(4);
    QTest::addRow("two_letters_beyond_the_bmp")
        << QStringList {u"\U00010456\U00010477"_s} << qsizetype(2) << qsizetype(4);
    QTest::addRow("first_longest_wins")
        << QStringList {u"abc"_s, u"xyz"_s, u"a"_s} << qsizetype(3) << qsizetype(3);
    QTest::addRow("empty_alternative")
        << QStringList {QString(), u"x"_s} << qsizetype(1) << qsizetype(1);
    QTest::addRow("bmp_answer_shorter_in_points")
        << QStringList {u"\U0001F600\U0001F600\U0001F600"_s, u"abcd"_s} << qsizetype(4)
        << qsizetype(6);
}

void QuizLogicTest::longest_answer()
{
    QFETCH(QStringList, answers);
    QFETCH(qsizetype, code_points);
    QFETCH(qsizetype, utf16_units);
    QCOMPARE(get_largest_string_size_in_array(answers), code_points);
    QCOMPARE(get_largest_utf16_size_in_array(answers), utf16_units);
}

void QuizLogicTest::prefix_search_data()
{
    QTest::addColumn<QString>("string");
    QTest::addColumn<QStringList>("array");
    QTest::addColumn<bool>("found");

    const QStringList peep = {u"peep"_s, u"\U00010450"_s};
    QTest::addRow("empty_array") << u"p"_s << QStringList() << false;
    QTest::addRow("empty_string_begins_everything") << QString() << peep << true;
    QTest::addRow("prefix") << u"pee"_s << peep << true;
    QTest::addRow("whole_word") << u"peep"_s << peep << true;
    QTest::addRow("longer_than_the_answer") << u"peeps"_s << peep << false;
    QTest::addRow("case_counts") << u"P"_s << peep << false;
    QTest::addRow("second_entry") << u"\U00010450"_s << peep << true;
    QTest::addRow("half_a_surrogate_pair_is_a_prefix") << u"\U00010450"_s.left(1) << peep << true;
}

void QuizLogicTest::prefix_search()
{
    QFETCH(QString, string);
    QFETCH(QStringList, array);
    QFETCH(bool, found);
    QCOMPARE(string_startswith_array_search(string, array), found);
}

void QuizLogicTest::verdict_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QStringList>("accepted");
    QTest::addColumn<AnswerVerdict>("verdict");

    const QStringList peep = {u"peep"_s, u"\U00010450"_s};
    QTest::addRow("exact") << u"peep"_s << peep << AnswerVerdict::correct;
    QTest::addRow("the_symbol_itself") << u"\U00010450"_s << peep << AnswerVerdict::correct;
    QTest::addRow("prefix") << u"pe"_s << peep << AnswerVerdict::still_possible;
    QTest::addRow("empty") << QString() << peep << AnswerVerdict::still_possible;
    QTest::addRow("capital") << u"Peep"_s << peep << AnswerVerdict::wrong;
    QTest::addRow("leading_space") << u" peep"_s << peep << AnswerVerdict::wrong;
    QTest::addRow("trailing_space") << u"peep "_s << peep << AnswerVerdict::wrong;
    QTest::addRow("space_that_belongs")
        << u"a "_s << QStringList {u"a "_s} << AnswerVerdict::correct;
    QTest::addRow("shorter_answer_wins_over_longer")
        << u"ab"_s << QStringList {u"abc"_s, u"ab"_s} << AnswerVerdict::correct;
    QTest::addRow("empty_alternative_never_matches_empty_text")
        << QString() << QStringList {u"x"_s, QString(), u"s"_s} << AnswerVerdict::still_possible;
    QTest::addRow("other_alternative_of_x_underscore")
        << u"x"_s << QStringList {u"x"_s, QString()} << AnswerVerdict::correct;
}

void QuizLogicTest::verdict()
{
    QFETCH(QString, written);
    QFETCH(QStringList, accepted);
    QFETCH(AnswerVerdict, verdict);
    QCOMPARE(judge_answer(written, accepted), verdict);
}

void QuizLogicTest::hint_data()
{
    QTest::addColumn<QStringList>("accepted");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("hint");

    QTest::addRow("symbol_left_out")
        << QStringList {u"peep"_s, u"\U00010450"_s} << u"\U00010450"_s << u"peep"_s;
    QTest::addRow("two_alternatives_in_order")
        << QStringList {u"shi"_s, u"si"_s, u"し"_s} << u"し"_s << u"shi or si"_s;
    QTest::addRow("symbol_not_in_list_removes_nothing")
        << QStringList {u"a"_s, u"b"_s} << u"z"_s << u"a or b"_s;
    QTest::addRow("only_the_first_equal_entry_goes")
        << QStringList {u"x"_s, u"y"_s, u"x"_s} << u"x"_s << u"y or x"_s;
    QTest::addRow("empty_alternative_shows_as_empty")
        << QStringList {u"x"_s, QString(), u"s"_s} << u"s"_s << u"x or "_s;
}

void QuizLogicTest::hint()
{
    QFETCH(QStringList, accepted);
    QFETCH(QString, shown);
    QFETCH(QString, hint);
    QCOMPARE(hint_text(accepted, shown), hint);
}

void QuizLogicTest::symbol_dict_data()
{
    QTest::addColumn<QStringList>("row");
    QTest::addColumn<SymbolEntries>("entries");

    QTest::addRow("two_pairs") << QStringList {u"a"_s, u"ay"_s, u"b"_s, u"bee"_s}
                               << SymbolEntries {{u"a"_s, {u"ay"_s}}, {u"b"_s, {u"bee"_s}}};
    QTest::addRow("blank_pair_left_out") << QStringList {u"a"_s, u"ay"_s, QString(), QString(),
        u"c"_s, u"see"_s} << SymbolEntries {{u"a"_s, {u"ay"_s}}, {u"c"_s, {u"see"_s}}};
    QTest::addRow("alternatives_in_order")
        << QStringList {u"a"_s, u"a_b"_s} << SymbolEntries {{u"a"_s, {u"a"_s, u"b"_s}}};
    QTest::addRow("empty_alternatives_kept") << QStringList {
        u"a"_s, u"_x__"_s} << SymbolEntries {{u"a"_s, {QString(), u"x"_s, QString(), QString()}}};
    QTest::addRow("nothing_trimmed")
        << QStringList {u" a"_s, u"b "_s} << SymbolEntries {{u" a"_s, {u"b "_s}}};
}

void QuizLogicTest::symbol_dict()
{
    QFETCH(QStringList, row);
    QFETCH(SymbolEntries, entries);
    QCOMPARE(symbol_dict_from_row(row), entries);
}

QTEST_GUILESS_MAIN(QuizLogicTest)
#include "quiz_logic_test.moc"
