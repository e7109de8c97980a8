#include "windows/reading/kana_panel.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>

namespace {

class KanaPanelAccessible : public QAccessibleWidget {
public:
    // A plain frame would be announced as a window ("frame").
    explicit KanaPanelAccessible(QWidget *panel) : QAccessibleWidget(panel, QAccessible::Grouping) {}

    int childCount() const override { return static_cast<int>(kana_keys().size()); }

    QAccessibleInterface *child(int index) const override
    {
        const QList<QAbstractButton *> keys = kana_keys();
        return index >= 0 && index < keys.size() ? QAccessible::queryAccessibleInterface(keys[index]) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child)
            return -1;
        return static_cast<int>(kana_keys().indexOf(qobject_cast<QAbstractButton *>(child->object())));
    }

private:
    // The keys that carry a kana, in the order they were made.
    QList<QAbstractButton *> kana_keys() const
    {
        QList<QAbstractButton *> keys;
        for (QAbstractButton *key : widget()->findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly))
            if (!key->text().isEmpty())
                keys << key;
        return keys;
    }
};

QAccessibleInterface *kana_panel_factory(const QString &class_name, QObject *object)
{
    if (class_name == QLatin1String("KanaPanel") && object && object->isWidgetType())
        return new KanaPanelAccessible(static_cast<QWidget *>(object));
    return nullptr;
}

} // namespace

KanaPanel::KanaPanel(QWidget *parent) : QFrame(parent)
{
    // Installed before any panel is asked for: Qt keeps the first interface it makes.
    static const bool installed = [] {
        QAccessible::installFactory(kana_panel_factory);
        return true;
    }();
    Q_UNUSED(installed);
    setAccessibleName(QStringLiteral("かなの キー"));
}
