#include "shell/ui/widgets.h"
#include <QApplication>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

// A money edit selects its whole text whenever it gets the focus, so that what is typed replaces
// the amount shown (typing 7 over "0,00" or "12,34" gives 7,00, not 70,00); and it takes only
// amounts within its bounds.
TEST(MoneyEdit, FocusSelectsTheTextSoTypingReplacesIt) {
    QWidget w;
    auto* other = new QLineEdit(&w);
    QDoubleSpinBox* e = shell::moneyEdit(&w, "CurrencyEdit_desconto", Qt::AlignRight, data::bounds::Sign::NonNegative);
    auto* layout = new QVBoxLayout(&w);
    layout->addWidget(other);
    layout->addWidget(e);
    w.show();
    QApplication::setActiveWindow(&w);
    QLineEdit* text = e->findChild<QLineEdit*>();
    ASSERT_NE(text, nullptr);

    const struct {
        const char* how;
        double shown;
        std::function<void()> focus;
    } cases[] = {
        {"from the program", 0, [&] { e->setFocus(); }},
        {"from the program over an amount", 12.34, [&] { e->setFocus(); }},
        {"by Tab", 12.34, [&] { QTest::keyClick(other, Qt::Key_Tab); }},
        {"by a click in the text", 12.34, [&] { QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(4, text->height() / 2)); }},
        {"by a click on the figures", 1234.5,
         [&] { QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(text->width() - 12, text->height() / 2)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        other->setFocus();
        e->setValue(c.shown);
        ASSERT_FALSE(e->hasFocus());
        c.focus();
        ASSERT_TRUE(e->hasFocus());
        QTest::keyClicks(QApplication::focusWidget(), "7");
        EXPECT_EQ(e->value(), 7.0);
        EXPECT_EQ(e->text(), "7");
    }

    // A click in a field that already has the focus puts the caret there, as usual.
    e->setValue(12);
    text->deselect();
    text->setCursorPosition(text->text().size());
    QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(text->width() - 4, text->height() / 2));
    EXPECT_FALSE(text->hasSelectedText());

    // The bounds: nothing below 0,00 here, nothing above 999.999,99 anywhere.
    EXPECT_EQ(e->minimum(), 0.0);
    EXPECT_EQ(e->maximum(), 999999.99);
    e->setValue(5e6);
    EXPECT_EQ(e->value(), 999999.99);
    QDoubleSpinBox* either = shell::moneyEdit(&w, "CurrencyEdit1");
    EXPECT_EQ(either->minimum(), -999999.99);
    EXPECT_EQ(either->maximum(), 999999.99);
}
