#pragma once
// An option group: a titled frame of exclusive options with a chosen position (-1: none chosen).
#include <QGroupBox>
#include <QStringList>
#include <vector>

class QButtonGroup;
class QRadioButton;

namespace shell {

class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    RadioGroup(const QString& title, const QStringList& items, QWidget* parent = nullptr);
    int itemIndex() const;
    void setItemIndex(int index);     // out of range: no option chosen
    QRadioButton* button(int index) const { return buttons_.at(index); }
    int count() const { return static_cast<int>(buttons_.size()); }

private:
    QButtonGroup* group_;
    std::vector<QRadioButton*> buttons_;
};

} // namespace shell
