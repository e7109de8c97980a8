#pragma once
// The learner window: everyone together, a named learner from the list, or a
// new learner; adding and deleting learners and their results files.

#include <QDialog>
#include <QStringList>
#include <QtGlobal>
#include <functional>

class QAction;
class QLineEdit;
class QListWidget;
class QPushButton;

class frmsiyousya : public QDialog {
    Q_OBJECT

public:
    // Runs the whole load: reads the learner list and picks the mode.
    explicit frmsiyousya(QWidget *parent = nullptr);

    // 0 everyone, 1 choose a learner, 2 new learner.
    qint16 erabi_mode = 0;
    // Design twips to pixels, times kakudai.
    float bairitu = 1.0f;
    // The screen's enlargement of the design, also of its fonts.
    float kakudai = 1.0f;

    QPushButton *Option1;
    QPushButton *Option2;
    QPushButton *Option3;
    QLineEdit *Text1;
    QPushButton *cmddel;
    QListWidget *List1;
    QPushButton *Command2;
    QPushButton *cmdmatomete;
    QWidget *client;

    QAction *mnusubetekesu;
    QAction *mnugakusyu;
    QAction *mnuowari;

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private slots:
    void Option1_click();
    void Option2_click();
    void Option3_click();
    void List1_click();
    void Text1_change();
    void Command2_click();
    void cmddel_click();
    void cmdmatomete_click();
    void mnusubetekesu_click();
    void mnuowari_click();

private:
    void create_controls();
    void create_menus();
    void form_load();
    void set_form();
    void add_learner();
    // Adds every name that may be added; the others are told in one box with
    // their reasons.
    void add_learners(const QStringList &typed);
    // Creates the learners' results files and lists them; the names that
    // could be added.
    QStringList list_new_learners(const QStringList &new_names, QStringList &listed_elsewhere);
    // Why a name cannot be added beside the listed ones; empty when it can.
    QString refusal(const QString &name, const QStringList &listed) const;
    void show_list();
    void select_option(QPushButton *option);
    void select_name(int row);
    QStringList names() const;
    void set_names(const QStringList &names);
    // Changes the learner list as the file holds it now (another copy of the
    // program may have changed it since this window read it) and shows the
    // names it holds afterwards. A failure is told and changes nothing.
    bool change_list(const std::function<bool(QStringList &names)> &change);
    QString path_of(const QString &file_name) const;
    // A deleted learner's results file and per-problem log.
    void refuse_name(const QString &message);
    void tell_not_saved();
};
