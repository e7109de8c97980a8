#pragma once
// The white panel that holds the kana keys. To a screen reader it is one
// named group of the kana keys; the blank keys, which carry nothing to read,
// are left out of it.

#include <QFrame>

class KanaPanel : public QFrame {
    Q_OBJECT

public:
    explicit KanaPanel(QWidget *parent = nullptr);
};
