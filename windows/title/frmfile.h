#pragma once
// The problem folder window: the teacher picks the folder where the problem
// sets live, or goes back to the program folder.

#include <QString>
#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class frmfile : public QWidget {
    Q_OBJECT

public:
    explicit frmfile(QWidget *parent = nullptr);

    // Twips of the design to pixels of this screen.
    float bairitu = 1.0f;
    // The screen's enlargement of the design, also of its fonts.
    float kakudai = 1.0f;

    QLineEdit *txthenko;
    QComboBox *Drive1;
    QTreeWidget *Dir1;
    QPushButton *cmdhenko;
    QPushButton *CMDCANCEL;
    QPushButton *cmdmodoru;

    // The folder Dir1 has open.
    QString dir_path() const { return dir_path_; }

protected:
    void closeEvent(QCloseEvent *event) override;

private slots:
    void Drive1_change();
    void Dir1_dblclick(QTreeWidgetItem *item);
    void cmdhenko_click();
    void CMDCANCEL_click();
    void cmdmodoru_click();

private:
    void create_controls();
    void form_load();
    void set_form();
    void list_drives();
    bool open_folder(const QString &folder);
    void store_folder(const QString &folder);

    QString dir_path_;
};
