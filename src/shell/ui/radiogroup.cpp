/*
 * Builds a titled row of radio buttons registered in a QButtonGroup, with ids equal to their
 * positions. The group's checked id is therefore the chosen index, and it is -1 when nothing is
 * chosen.
 */
#include "shell/ui/radiogroup.h"
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QRadioButton>

namespace shell {

RadioGroup::RadioGroup(const QString& title, const QStringList& items, QWidget* parent)
    : QGroupBox(title, parent), group_(new QButtonGroup(this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 6, 10, 6);
    row->setSpacing(16);
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], this);
        b->setObjectName(QString("option%1").arg(i));
        // Id i matches the button's place in buttons_, which setItemIndex indexes directly.
        group_->addButton(b, i);
        buttons_.push_back(b);
        row->addWidget(b);
    }
    row->addStretch(1);
}

int RadioGroup::itemIndex() const { return group_->checkedId(); }

void RadioGroup::setItemIndex(int index) {
    if (index >= 0 && index < count()) {
        buttons_[index]->setChecked(true);
        return;
    }
    // An exclusive group never unchecks its last option by itself.
    group_->setExclusive(false);
    for (auto* b : buttons_) b->setChecked(false);
    group_->setExclusive(true);
}

} // namespace shell
