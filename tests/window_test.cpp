// SPDX-FileCopyrightText: 2026 The vorlind developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window.h"
#include "script/builtin.h"
#include "test_support.h"

#include <QCheckBox>
#include <QClipboard>
#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QSpacerItem>
#include <QTableWidget>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QString peep_symbol = u"\U00010450"_s;
const QString bib_symbol = u"\U0001045A"_s;

/// Moves on with Skip until `symbol` is asked; the pool must hold it.
void skip_to(Window &window, const QString &symbol)
{
    for (int i = 0; i < 200 && window.question->text() != symbol; ++i)
        window.skip();
    QCOMPARE(window.question->text(), symbol);
}

QStringList ticked_fonts(const Window &window)
{
    QStringList fonts;
    for (int row = 0; row < window.font_table->rowCount(); ++row) {
        if (window.font_table->item(row, 0)->checkState() == Qt::Checked)
            fonts.append(window.font_table->item(row, 0)->text());
    }
    return fonts;
}

QList<QCheckBox *> all_ticked_boxes(const Window &window)
{
    QList<QCheckBox *> ticked;
    for (const auto &table : window.checkboxes) {
        for (QCheckBox *box : table) {
            if (box->isChecked())
                ticked.append(box);
        }
    }
    return ticked;
}

} // namespace

class WindowTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void starts_on_the_first_row_of_the_builtin_script();
    void fixed_widgets_are_set_up_and_named();
    void main_layout_runs_top_to_bottom();
    void panel_shows_one_block_per_table();
    void grid_columns_are_entry_rows();
    void font_picker_lists_the_fonts();

    void typing_the_answer_counts_and_moves_on();
    void typing_the_symbol_itself_counts();
    void wrong_is_counted_once_and_shows_the_hint();
    void strict_comparison_data();
    void strict_comparison();
    void hint_lists_every_alternative();
    void empty_box_never_counts();
    void answers_beyond_the_bmp_fit_in_the_box();
    void length_limit_follows_the_question();

    void reset_score_keeps_the_question_state();
    void hide_score_keeps_its_space();
    void skip_moves_on_without_scoring();
    void two_symbols_alternate();

    void pool_follows_the_checkboxes();
    void emptied_pool_disables_answering();
    void unticking_the_shown_symbol_keeps_it_answerable();
    void check_all_on_an_empty_pool_draws_once();
    void check_all_on_a_filled_pool_draws_nothing();
    void uncheck_all_acts_on_its_table_only();

    void toggle_ticks_all_or_none();
    void no_ticked_font_uses_the_default_font();
    void random_font_comes_from_ticked_rows();
    void font_names_with_commas_stay_whole();

    void script_text_is_plain_text();
    void skip_has_a_shortcut_that_typing_never_needs();
    void widgets_name_themselves_for_screen_readers();
    void tab_and_space_tick_rows();

private:
    std::unique_ptr<Window> window;
};

void WindowTest::init()
{
    window = std::make_unique<Window>();
}

void WindowTest::cleanup()
{
    window.reset();
}

void WindowTest::starts_on_the_first_row_of_the_builtin_script()
{
    Window &w = *window;
    QCOMPARE(w.windowTitle(), u"Shavian"_s);
    QCOMPARE(w.size(), QSize(480, 720));
    QCOMPARE(w.score->text(), u"0/0"_s);
    QCOMPARE(w.hint->text(), QString());
    QCOMPARE(w.answer_box->text(), QString());
    QCOMPARE(w.correct, 0);
    QCOMPARE(w.wrong, 0);
    QVERIFY(!w.already_wrong);
    QVERIFY(!w.checked_all);

    QCOMPARE(w.symbol_pool.keys(), (QStringList {peep_symbol, bib_symbol}));
    QCOMPARE(w.symbol_pool.value(peep_symbol), QStringList {u"peep"_s});
    QCOMPARE(w.symbol_pool.value(bib_symbol), QStringList {u"bib"_s});
    QCOMPARE(all_ticked_boxes(w), QList<QCheckBox *> {w.checkboxes.at(0).at(0)});

    const QString shown = w.question->text();
    QVERIFY(shown == peep_symbol || shown == bib_symbol);
    QCOMPARE(w.current_correct_answers, w.symbol_pool.value(shown) + QStringList {shown});
    QCOMPARE(w.question->font().family(), u"Inter Alia"_s);
    QCOMPARE(w.question->font().pointSize(), 72);
    QVERIFY(w.answer_box->isEnabled());
    QVERIFY(w.skipbox->isEnabled());
    QCOMPARE(ticked_fonts(w), QStringList {u"Inter Alia"_s});
}

void WindowTest::fixed_widgets_are_set_up_and_named()
{
    Window &w = *window;
    QCOMPARE(w.open_file->text(), u"Open"_s);
    QCOMPARE(w.skipbox->text(), u"Skip"_s);
    QCOMPARE(w.reset->text(), u"Reset Score"_s);
    QCOMPARE(w.hide->text(), u"Hide Score"_s);

    QCOMPARE(w.score->alignment(), Qt::AlignHCenter);
    QVERIFY(w.score->sizePolicy().retainSizeWhenHidden());
    QCOMPARE(w.question->textInteractionFlags(), Qt::TextSelectableByMouse);
    QCOMPARE(w.hint->alignment(), Qt::AlignHCenter);
    QCOMPARE(w.hint->font().family(), u"Inter Alia"_s);
    QCOMPARE(w.hint->font().pointSize(), 10);
    QCOMPARE(w.answer_box->alignment(), Qt::AlignCenter);
    QCOMPARE(w.answer_box->font().family(), u"Inter Alia"_s);
    QCOMPARE(w.answer_box->font().pointSize(), 12);
    QVERIFY(!w.scroll->widgetResizable());
    QCOMPARE(w.scroll->alignment(), Qt::AlignHCenter);

    const QList<QObject *> named = {w.open_file, w.skipbox, w.reset, w.hide, w.score, w.question,
        w.hint, w.answer_box, w.scroll};
    const QStringList names = {u"open_file"_s, u"skipbox"_s, u"reset"_s, u"hide"_s, u"score"_s,
        u"question"_s, u"hint"_s, u"answer_box"_s, u"scroll"_s};
    for (qsizetype i = 0; i < named.size(); ++i)
        QCOMPARE(w.findChild<QObject *>(names.at(i)), named.at(i));
}

void WindowTest::main_layout_runs_top_to_bottom()
{
    Window &w = *window;
    QCOMPARE(w.centralWidget()->layout(), w.main_layout);
    QCOMPARE(w.main_layout->count(), 11);
    const auto spacing = [&w](int index) {
        QSpacerItem *spacer = w.main_layout->itemAt(index)->spacerItem();
        return spacer ? spacer->sizeHint().height() : -1;
    };
    QCOMPARE(w.main_layout->itemAt(0)->layout(), w.button_layout);
    QCOMPARE(spacing(1), 16);
    QCOMPARE(w.main_layout->itemAt(2)->layout(), w.score_layout);
    QVERIFY(qobject_cast<QFrame *>(w.main_layout->itemAt(3)->widget()));
    QCOMPARE(w.main_layout->itemAt(4)->layout(), w.question_layout);
    QVERIFY(qobject_cast<QFrame *>(w.main_layout->itemAt(5)->widget()));
    QCOMPARE(spacing(6), 8);
    QCOMPARE(w.main_layout->itemAt(7)->widget(), w.hint);
    QCOMPARE(w.main_layout->itemAt(8)->layout(), w.answer_layout);
    QCOMPARE(spacing(9), 32);
    QCOMPARE(w.main_layout->itemAt(10)->widget(), w.scroll);

    const QList<QWidget *> buttons = {w.open_file, nullptr, w.skipbox, w.reset, w.hide};
    QCOMPARE(w.button_layout->count(), 5);
    for (int i = 0; i < 5; ++i)
        QCOMPARE(w.button_layout->itemAt(i)->widget(), buttons.at(i));
    QCOMPARE(w.score_layout->itemAt(0)->spacerItem()->sizeHint().width(), 80);
    QCOMPARE(w.score_layout->itemAt(1)->widget(), w.score);
    QCOMPARE(w.answer_layout->itemAt(1)->widget(), w.answer_box);

    auto *line = qobject_cast<QFrame *>(w.main_layout->itemAt(3)->widget());
    QCOMPARE(line->frameShape(), QFrame::HLine);
    QCOMPARE(line->frameShadow(), QFrame::Sunken);
}

void WindowTest::panel_shows_one_block_per_table()
{
    Window &w = *window;
    QCOMPARE(w.num_tables, 3);
    QCOMPARE(w.checkboxes.size(), 3);
    QCOMPARE(w.checkboxes.at(0).size(), 10);
    QCOMPARE(w.checkboxes.at(1).size(), 10);
    QCOMPARE(w.checkboxes.at(2).size(), 4);
    QCOMPARE(w.checkall_buttons.size(), 3);
    QCOMPARE(w.checkalloff_buttons.size(), 3);
    for (QPushButton *button : w.checkall_buttons)
        QCOMPARE(button->text(), u"Check All"_s);
    for (QPushButton *button : w.checkalloff_buttons)
        QCOMPARE(button->text(), u"Uncheck All"_s);
    QCOMPARE(w.font_toggle_button->text(), u"Toggle"_s);

    QWidget *panel = w.scroll->widget();
    QVERIFY(panel);
    QStringList label_texts;
    for (QLabel *label : panel->findChildren<QLabel *>())
        label_texts.append(label->text());
    QCOMPARE(label_texts, (QStringList {u"tall/deep"_s, u"short"_s, u"compound"_s}));

    const QList<QTableWidget *> tables =
        panel->findChildren<QTableWidget *>(Qt::FindDirectChildrenOnly);
    QCOMPARE(tables.size(), 4);
    QCOMPARE(tables.last(), w.font_table);
    const QList<QPair<int, int>> shapes = {{3, 10}, {3, 10}, {3, 4}};
    for (int t = 0; t < 3; ++t) {
        QTableWidget *grid = tables.at(t);
        QCOMPARE(grid->rowCount(), shapes.at(t).first);
        QCOMPARE(grid->columnCount(), shapes.at(t).second);
        for (int c = 0; c < grid->columnCount(); ++c)
            QVERIFY(grid->cellWidget(0, c)->isAncestorOf(w.checkboxes.at(t).at(c)));
    }

    // Each block: name at the left, then the two buttons, the grid below.
    auto *scroll_layout = qobject_cast<QVBoxLayout *>(panel->layout());
    QVERIFY(scroll_layout);
    QCOMPARE(scroll_layout->count(), 3 * 2 + 3);
    auto *block = qobject_cast<QHBoxLayout *>(scroll_layout->itemAt(0)->layout());
    QVERIFY(block);
    QCOMPARE(block->count(), 3);
    QCOMPARE(block->stretch(0), 1);
    QCOMPARE(block->stretch(2), 1);
    QLayout *table_layout = block->itemAt(1)->layout();
    QLayout *header = table_layout->itemAt(0)->layout();
    QCOMPARE(qobject_cast<QLabel *>(header->itemAt(0)->widget())->text(), u"tall/deep"_s);
    QCOMPARE(header->itemAt(2)->widget(), w.checkall_buttons.at(0));
    QCOMPARE(header->itemAt(3)->widget(), w.checkalloff_buttons.at(0));
    QCOMPARE(table_layout->itemAt(1)->widget(), tables.at(0));
    QCOMPARE(scroll_layout->itemAt(1)->spacerItem()->sizeHint().height(), 16);
    QCOMPARE(scroll_layout->itemAt(6)->spacerItem()->sizeHint().height(), 32);
    QLayout *picker_block = scroll_layout->itemAt(7)->layout();
    QCOMPARE(picker_block->alignment(), Qt::AlignHCenter);
    QCOMPARE(picker_block->itemAt(0)->widget(), w.font_toggle_button);
    QCOMPARE(picker_block->itemAt(1)->widget(), w.font_table);
}

void WindowTest::grid_columns_are_entry_rows()
{
    Window &w = *window;
    const QList<QTableWidget *> tables =
        w.scroll->widget()->findChildren<QTableWidget *>(Qt::FindDirectChildrenOnly);
    QTableWidget *grid = tables.first();
    QCOMPARE(grid->item(1, 0)->text(), u"\U00010450\npeep"_s);
    QCOMPARE(grid->item(2, 0)->text(), u"\U0001045A\nbib"_s);
    QCOMPARE(grid->item(1, 9)->text(), u"\U00010459\nhung"_s);
    QCOMPARE(grid->item(1, 0)->textAlignment(), int(Qt::AlignHCenter));
    const QFont cell_font = grid->item(2, 3)->font();
    QCOMPARE(cell_font.family(), u"Inter Alia"_s);
    QCOMPARE(cell_font.pointSize(), 12);
    QCOMPARE(cell_font.weight(), QFont::Medium);
    QVERIFY(grid->item(1, 0)->flags().testFlag(Qt::ItemIsEditable));

    for (QTableWidget *table : tables) {
        QVERIFY(table->horizontalHeader()->isHidden());
        QVERIFY(table->verticalHeader()->isHidden());
        QCOMPARE(table->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(table->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        int width = 0;
        for (int c = 0; c < table->columnCount(); ++c)
            width += table->columnWidth(c);
        int height = 0;
        for (int r = 0; r < table->rowCount(); ++r)
            height += table->rowHeight(r);
        QCOMPARE(table->minimumSize(), QSize(width, height));
        QCOMPARE(table->maximumSize(), QSize(width, height));
    }

    // Editing a cell in place changes what it shows, nothing else.
    grid->item(1, 0)->setText(u"edited"_s);
    QCOMPARE(w.symbol_pool.value(peep_symbol), QStringList {u"peep"_s});
}

void WindowTest::font_picker_lists_the_fonts()
{
    Window &w = *window;
    QTableWidget *picker = w.font_table;
    QCOMPARE(picker->rowCount(), 25);
    QCOMPARE(picker->columnCount(), 2);
    for (int row = 0; row < 25; ++row) {
        const QTableWidgetItem *name = picker->item(row, 0);
        const QTableWidgetItem *demo = picker->item(row, 1);
        QCOMPARE(name->text(), builtin::default_showfonts.at(row));
        QCOMPARE(name->flags(), Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        QCOMPARE(name->checkState(), row == 0 ? Qt::Checked : Qt::Unchecked);
        QCOMPARE(demo->text(), u"\U00010456\U00010477"_s);
        QCOMPARE(demo->font().families(), QStringList {builtin::default_showfonts.at(row)});
        QCOMPARE(demo->font().pointSize(), 40);
        QCOMPARE(demo->textAlignment(), int(Qt::AlignHCenter));
    }
    QVERIFY(picker->horizontalHeader()->isHidden());
    QVERIFY(picker->verticalHeader()->isHidden());
    QCOMPARE(picker->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(picker->maximumSize(),
        QSize(picker->horizontalHeader()->length(), picker->verticalHeader()->length()));
}

void WindowTest::typing_the_answer_counts_and_moves_on()
{
    Window &w = *window;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    skip_to(w, peep_symbol);
    QSignalSpy draws(&w, &Window::question_drawn);

    QTest::keyClicks(w.answer_box, u"pee"_s);
    QCOMPARE(w.score->text(), u"0/0"_s);
    QCOMPARE(w.answer_box->text(), u"pee"_s);
    QCOMPARE(draws.count(), 0);

    QTest::keyClicks(w.answer_box, u"p"_s);
    QCOMPARE(w.correct, 1);
    QCOMPARE(w.score->text(), u"1/0"_s);
    QCOMPARE(w.answer_box->text(), QString());
    QVERIFY(w.answer_box->hasFocus());
    QCOMPARE(draws.count(), 1);
    QCOMPARE(w.question->text(), bib_symbol);
    QCOMPARE(w.current_correct_answers, (QStringList {u"bib"_s, bib_symbol}));
}

void WindowTest::typing_the_symbol_itself_counts()
{
    Window &w = *window;
    const QString shown = w.question->text();
    type_text(w.answer_box, shown);
    QCOMPARE(w.score->text(), u"1/0"_s);
    QVERIFY(w.question->text() != shown);

    // Copied from the question label and pasted, too.
    QGuiApplication::clipboard()->setText(w.question->text());
    w.answer_box->paste();
    QCOMPARE(w.score->text(), u"2/0"_s);
}

void WindowTest::wrong_is_counted_once_and_shows_the_hint()
{
    Window &w = *window;
    skip_to(w, peep_symbol);
    QTest::keyClicks(w.answer_box, u"px"_s);
    QCOMPARE(w.score->text(), u"0/1"_s);
    QVERIFY(w.already_wrong);
    QCOMPARE(w.hint->text(), u"peep"_s);

    QTest::keyClicks(w.answer_box, u"yz"_s);
    QCOMPARE(w.score->text(), u"0/1"_s);

    press_backspace(w.answer_box, 3);
    QCOMPARE(w.answer_box->text(), u"p"_s);
    QCOMPARE(w.score->text(), u"0/1"_s);
    QCOMPARE(w.hint->text(), u"peep"_s);

    QTest::keyClicks(w.answer_box, u"eep"_s);
    QCOMPARE(w.score->text(), u"1/1"_s);
    QVERIFY(!w.already_wrong);
    QCOMPARE(w.hint->text(), QString());
}

void WindowTest::strict_comparison_data()
{
    QTest::addColumn<QStringList>("accepted");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("score");

    const QStringList peep = {u"peep"_s};
    QTest::addRow("exact") << peep << u"peep"_s << u"1/0"_s;
    QTest::addRow("capital_first_letter") << peep << u"Peep"_s << u"0/1"_s;
    QTest::addRow("leading_space") << peep << u" peep"_s << u"0/1"_s;
    QTest::addRow("trailing_space") << QStringList {u"ab"_s, u"abcd"_s} << u"ab "_s << u"0/1"_s;
    QTest::addRow("space_that_belongs") << QStringList {u"a b"_s} << u"a b"_s << u"1/0"_s;
    QTest::addRow("longer_paste_is_cut_at_the_limit") << peep << u"peeps"_s << u"1/0"_s;
}

void WindowTest::strict_comparison()
{
    QFETCH(QStringList, accepted);
    QFETCH(QString, pasted);
    QFETCH(QString, score);
    Window &w = *window;
    w.symbol_pool.insert(u"Q"_s, accepted);
    skip_to(w, u"Q"_s);
    paste_text(w.answer_box, pasted);
    QCOMPARE(w.score->text(), score);
}

void WindowTest::hint_lists_every_alternative()
{
    Window &w = *window;
    w.symbol_pool.insert(u"し"_s, {u"shi"_s, u"si"_s});
    skip_to(w, u"し"_s);
    QCOMPARE(w.current_correct_answers, (QStringList {u"shi"_s, u"si"_s, u"し"_s}));
    QTest::keyClicks(w.answer_box, u"q"_s);
    QCOMPARE(w.hint->text(), u"shi or si"_s);
    press_backspace(w.answer_box);
    QTest::keyClicks(w.answer_box, u"si"_s);
    QCOMPARE(w.score->text(), u"1/1"_s);
}

void WindowTest::empty_box_never_counts()
{
    Window &w = *window;
    // An answer cell such as "xy_" accepts "xy" and an empty alternative.
    w.symbol_pool.insert(u"q"_s, {u"xy"_s, QString()});
    skip_to(w, u"q"_s);
    QTest::keyClicks(w.answer_box, u"x"_s);
    press_backspace(w.answer_box);
    QCOMPARE(w.answer_box->text(), QString());
    QCOMPARE(w.score->text(), u"0/0"_s);
    QCOMPARE(w.question->text(), u"q"_s);
    QTest::keyClicks(w.answer_box, u"xy"_s);
    QCOMPARE(w.score->text(), u"1/0"_s);
}

void WindowTest::answers_beyond_the_bmp_fit_in_the_box()
{
    Window &w = *window;
    const QString long_answer = u"\U00010450\U00010451\U00010452"_s;
    w.symbol_pool.insert(u"Z"_s, {long_answer});
    skip_to(w, u"Z"_s);
    // The previous question's limit applies to the first edit only; start afresh.
    QTest::keyClicks(w.answer_box, u"-"_s);
    press_backspace(w.answer_box);
    type_text(w.answer_box, long_answer);
    QCOMPARE(w.score->text(), u"1/1"_s);
}

void WindowTest::length_limit_follows_the_question()
{
    Window &w = *window;
    skip_to(w, peep_symbol);
    QTest::keyClicks(w.answer_box, u"p"_s);
    QCOMPARE(w.answer_box->maxLength(), 4);
    QTest::keyClicks(w.answer_box, u"eeXY"_s);
    QCOMPARE(w.answer_box->text(), u"peeX"_s);
}

void WindowTest::reset_score_keeps_the_question_state()
{
    Window &w = *window;
    skip_to(w, peep_symbol);
    QTest::keyClicks(w.answer_box, u"x"_s);
    QCOMPARE(w.score->text(), u"0/1"_s);
    QTest::mouseClick(w.reset, Qt::LeftButton);
    QCOMPARE(w.score->text(), u"0/0"_s);
    QCOMPARE(w.correct, 0);
    QCOMPARE(w.wrong, 0);
    QVERIFY(w.already_wrong);
    QCOMPARE(w.hint->text(), u"peep"_s);
    QTest::keyClicks(w.answer_box, u"y"_s);
    QCOMPARE(w.score->text(), u"0/0"_s);
}

void WindowTest::hide_score_keeps_its_space()
{
    Window &w = *window;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QRect question_at = w.question->geometry();
    const QRect answer_at = w.answer_box->geometry();

    QTest::mouseClick(w.hide, Qt::LeftButton);
    QVERIFY(w.score->isHidden());
    QCOMPARE(w.hide->text(), u"Hide Score"_s);
    QCoreApplication::processEvents();
    QCOMPARE(w.question->geometry(), question_at);
    QCOMPARE(w.answer_box->geometry(), answer_at);

    type_text(w.answer_box, w.question->text());
    QTest::mouseClick(w.hide, Qt::LeftButton);
    QVERIFY(w.score->isVisible());
    QCOMPARE(w.score->text(), u"1/0"_s);
}

void WindowTest::skip_moves_on_without_scoring()
{
    Window &w = *window;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    skip_to(w, peep_symbol);
    QTest::keyClicks(w.answer_box, u"px"_s);
    QCOMPARE(w.score->text(), u"0/1"_s);
    w.scroll->setFocus();

    QTest::mouseClick(w.skipbox, Qt::LeftButton);
    QCOMPARE(w.question->text(), bib_symbol);
    QCOMPARE(w.score->text(), u"0/1"_s);
    QCOMPARE(w.hint->text(), QString());
    QCOMPARE(w.answer_box->text(), QString());
    QVERIFY(w.answer_box->hasFocus());
    QVERIFY(!w.already_wrong);

    QTest::keyClicks(w.answer_box, u"x"_s);
    QCOMPARE(w.score->text(), u"0/2"_s);
}

void WindowTest::two_symbols_alternate()
{
    Window &w = *window;
    QString previous = w.question->text();
    for (int i = 0; i < 20; ++i) {
        // The operations are slots: tools may invoke them by name.
        QVERIFY(QMetaObject::invokeMethod(&w, "skip"));
        QVERIFY(w.question->text() != previous);
        previous = w.question->text();
    }
}

void WindowTest::pool_follows_the_checkboxes()
{
    Window &w = *window;
    QSignalSpy draws(&w, &Window::question_drawn);
    w.checkboxes.at(1).at(2)->setChecked(true);
    QCOMPARE(w.symbol_pool.keys(),
        (QStringList {peep_symbol, bib_symbol, u"\U00010466"_s, u"\U00010470"_s}));
    QCOMPARE(draws.count(), 0);

    QTest::mouseClick(w.checkboxes.at(0).at(0), Qt::LeftButton);
    QVERIFY(!w.checkboxes.at(0).at(0)->isChecked());
    QCOMPARE(w.symbol_pool.keys(), (QStringList {u"\U00010466"_s, u"\U00010470"_s}));
    QCOMPARE(draws.count(), 0);
}

void WindowTest::emptied_pool_disables_answering()
{
    Window &w = *window;
    QTest::keyClicks(w.answer_box, u"zz"_s);
    QCOMPARE(w.score->text(), u"0/1"_s);
    w.checkboxes.at(0).at(0)->setChecked(false);
    QVERIFY(w.symbol_pool.isEmpty());
    QVERIFY(!w.answer_box->isEnabled());
    QVERIFY(!w.skipbox->isEnabled());
    QCOMPARE(w.question->text(), QString());
    QCOMPARE(w.hint->text(), QString());
    QCOMPARE(w.answer_box->text(), QString());
    QVERIFY(w.current_correct_answers.isEmpty());
    QVERIFY(!w.already_wrong);
    QCOMPARE(w.score->text(), u"0/1"_s);

    QSignalSpy draws(&w, &Window::question_drawn);
    w.checkboxes.at(2).at(3)->setChecked(true);
    QCOMPARE(draws.count(), 1);
    QVERIFY(w.answer_box->isEnabled());
    QVERIFY(w.skipbox->isEnabled());
    const QStringList row_symbols = {u"\U0001047E"_s, u"\U0001047F"_s};
    QVERIFY(row_symbols.contains(w.question->text()));
}

void WindowTest::unticking_the_shown_symbol_keeps_it_answerable()
{
    Window &w = *window;
    w.checkboxes.at(1).at(0)->setChecked(true);
    skip_to(w, peep_symbol);
    w.checkboxes.at(0).at(0)->setChecked(false);
    QCOMPARE(w.question->text(), peep_symbol);
    QTest::keyClicks(w.answer_box, u"peep"_s);
    QCOMPARE(w.score->text(), u"1/0"_s);
    const QStringList remaining = {u"\U00010464"_s, u"\U0001046E"_s};
    for (int i = 0; i < 10; ++i) {
        QVERIFY(remaining.contains(w.question->text()));
        w.skip();
    }
}

void WindowTest::check_all_on_an_empty_pool_draws_once()
{
    Window &w = *window;
    w.checkboxes.at(0).at(0)->setChecked(false);
    QSignalSpy draws(&w, &Window::question_drawn);
    QTest::mouseClick(w.checkall_buttons.at(1), Qt::LeftButton);
    QCOMPARE(draws.count(), 1);
    QVERIFY(!w.checked_all);
    QCOMPARE(w.symbol_pool.size(), 20);
    for (QCheckBox *box : w.checkboxes.at(1))
        QVERIFY(box->isChecked());
    QVERIFY(w.answer_box->isEnabled());
    QVERIFY(w.skipbox->isEnabled());
    QVERIFY(w.symbol_pool.contains(w.question->text()));
}

void WindowTest::check_all_on_a_filled_pool_draws_nothing()
{
    Window &w = *window;
    QSignalSpy draws(&w, &Window::question_drawn);
    const QString shown = w.question->text();
    w.check_all(0);
    QCOMPARE(draws.count(), 0);
    QCOMPARE(w.question->text(), shown);
    QCOMPARE(w.symbol_pool.size(), 20);
    QCOMPARE(w.symbol_pool.keys().first(), peep_symbol);
    w.check_all(0);
    QCOMPARE(w.symbol_pool.size(), 20);
    QCOMPARE(draws.count(), 0);
}

void WindowTest::uncheck_all_acts_on_its_table_only()
{
    Window &w = *window;
    w.check_all(2);
    QCOMPARE(w.symbol_pool.size(), 2 + 8);
    QTest::mouseClick(w.checkalloff_buttons.at(2), Qt::LeftButton);
    QCOMPARE(w.symbol_pool.keys(), (QStringList {peep_symbol, bib_symbol}));
    QVERIFY(w.answer_box->isEnabled());

    w.uncheck_all(1); // nothing ticked there
    QCOMPARE(w.symbol_pool.size(), 2);

    w.check_all(0);
    QTest::keyClicks(w.answer_box, u"?"_s);
    QVERIFY(w.already_wrong);
    w.uncheck_all(0);
    QVERIFY(w.symbol_pool.isEmpty());
    QVERIFY(!w.answer_box->isEnabled());
    QVERIFY(!w.already_wrong);
    QCOMPARE(w.question->text(), QString());
    QVERIFY(all_ticked_boxes(w).isEmpty());
}

void WindowTest::toggle_ticks_all_or_none()
{
    Window &w = *window;
    QTest::mouseClick(w.font_toggle_button, Qt::LeftButton);
    QCOMPARE(ticked_fonts(w), builtin::default_showfonts);
    QTest::mouseClick(w.font_toggle_button, Qt::LeftButton);
    QCOMPARE(ticked_fonts(w), QStringList());
    QTest::mouseClick(w.font_toggle_button, Qt::LeftButton);
    QCOMPARE(ticked_fonts(w), builtin::default_showfonts);

    w.font_table->item(24, 0)->setCheckState(Qt::Unchecked);
    w.font_toggle_onclick();
    QCOMPARE(ticked_fonts(w), builtin::default_showfonts);
}

void WindowTest::no_ticked_font_uses_the_default_font()
{
    Window &w = *window;
    w.font_table->item(0, 0)->setCheckState(Qt::Unchecked);
    w.default_font = u"Not In The List"_s;
    QCOMPARE(w.get_random_font_from_fonttable(), u"Not In The List"_s);
    w.skip();
    QCOMPARE(w.question->font().family(), u"Not In The List"_s);
    QCOMPARE(w.question->font().pointSize(), 72);
}

void WindowTest::random_font_comes_from_ticked_rows()
{
    Window &w = *window;
    w.font_table->item(0, 0)->setCheckState(Qt::Unchecked);
    w.font_table->item(3, 0)->setCheckState(Qt::Checked);
    w.font_table->item(7, 0)->setCheckState(Qt::Checked);
    const QStringList ticked = {builtin::default_showfonts.at(3), builtin::default_showfonts.at(7)};
    QSet<QString> seen;
    for (int i = 0; i < 200; ++i) {
        w.skip();
        const QString family = w.question->font().family();
        QVERIFY2(ticked.contains(family), qPrintable(family));
        seen.insert(family);
    }
    QCOMPARE(seen.size(), 2);
}

void WindowTest::font_names_with_commas_stay_whole()
{
    Window &w = *window;
    w.font_table->item(0, 0)->setCheckState(Qt::Unchecked);
    w.font_table->item(20, 0)->setCheckState(Qt::Checked);
    w.skip();
    QCOMPARE(w.question->font().families(), QStringList {u"Quantum Screen,Quantum Video"_s});
}

void WindowTest::script_text_is_plain_text()
{
    Window &w = *window;
    QCOMPARE(w.question->textFormat(), Qt::PlainText);
    QCOMPARE(w.hint->textFormat(), Qt::PlainText);
    for (QLabel *label : w.scroll->widget()->findChildren<QLabel *>())
        QCOMPARE(label->textFormat(), Qt::PlainText);

    w.symbol_pool.insert(u"<b>"_s, {u"&amp;"_s, u"<i>"_s});
    skip_to(w, u"<b>"_s);
    QTest::keyClicks(w.answer_box, u"!"_s);
    QCOMPARE(w.hint->text(), u"&amp; or <i>"_s);
    // A label showing rich text would be sized for "b" in bold, not five characters.
    QVERIFY(w.question->sizeHint().width()
        > QFontMetrics(w.question->font()).horizontalAdvance(u"b"_s) * 2);
}

void WindowTest::skip_has_a_shortcut_that_typing_never_needs()
{
    Window &w = *window;
    QCOMPARE(w.open_file->shortcut(), QKeySequence(QKeySequence::Open));
    QVERIFY(w.open_file->toolTip().contains(
        QKeySequence(QKeySequence::Open).toString(QKeySequence::NativeText)));
    QVERIFY(
        w.skipbox->toolTip().contains(w.skipbox->shortcut().toString(QKeySequence::NativeText)));
    QCOMPARE(w.skipbox->text(), u"Skip"_s);

    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.answer_box->setFocus();
    QTest::keyClicks(w.answer_box, u"px"_s);
    const QString shown = w.question->text();
    QTest::keySequence(w.answer_box, w.skipbox->shortcut());
    // A button's shortcut animates a click, which ends a moment later.
    QTRY_VERIFY(w.question->text() != shown);
    QCOMPARE(w.answer_box->text(), QString());
    QCOMPARE(w.score->text(), u"0/1"_s);
    QVERIFY(w.answer_box->hasFocus());
}

void WindowTest::widgets_name_themselves_for_screen_readers()
{
    Window &w = *window;
    QCOMPARE(w.checkboxes.at(0).at(0)->accessibleName(), u"\U00010450 peep, \U0001045A bib"_s);
    QCOMPARE(w.checkboxes.at(2).at(3)->accessibleName(), u"\U0001047E ian, \U0001047F you"_s);
    const QList<QTableWidget *> tables =
        w.scroll->widget()->findChildren<QTableWidget *>(Qt::FindDirectChildrenOnly);
    QCOMPARE(tables.at(0)->accessibleName(), u"tall/deep"_s);
    QCOMPARE(tables.at(2)->accessibleName(), u"compound"_s);
    QCOMPARE(w.font_table->accessibleName(), u"Fonts"_s);
    QCOMPARE(w.checkall_buttons.at(1)->accessibleName(), u"Check All: short"_s);
    QCOMPARE(w.checkalloff_buttons.at(1)->accessibleName(), u"Uncheck All: short"_s);
    QCOMPARE(w.question->accessibleName(), w.question->text());
    QCOMPARE(w.answer_box->accessibleName(), u"Answer"_s);
    w.checkboxes.at(0).at(0)->setChecked(false);
    QCOMPARE(w.question->accessibleName(), QString());
}

void WindowTest::tab_and_space_tick_rows()
{
    Window &w = *window;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.checkboxes.at(0).at(0)->setFocus();
    for (int c = 1; c < 10; ++c) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.checkboxes.at(0).at(c));
    }
    QTest::keyClick(w.checkboxes.at(0).at(9), Qt::Key_Space);
    QVERIFY(w.checkboxes.at(0).at(9)->isChecked());
    QVERIFY(w.symbol_pool.contains(u"\U00010459"_s));
}

QTEST_MAIN(WindowTest)
#include "window_test.moc"
