/*
 * Reads the texts of a control, passes them through the translation hooks and writes them back in
 * place. No original text is kept, so a second call hands the hooks the text already replaced. The
 * button routines share one helper for caption and tooltip, the two grid routines share another,
 * and tooltips go through a common step.
 */
#include "foundation/windows/control_translation.h"

#include "foundation/text/text_hooks.h"
#include "platform/grid.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QWidget>

namespace qo {

namespace {

void TraduciSuggerimento(QWidget& controllo) {
  // An empty tooltip is skipped, so the hook is not called for controls without one.
  if (!controllo.toolTip().isEmpty()) controllo.setToolTip(TraduciFrase(controllo.toolTip()));
}

void TraduciTestoEHint(QAbstractButton& pulsante) {
  pulsante.setText(TraduciFrase(pulsante.text()));
  TraduciSuggerimento(pulsante);
}

// The column titles of a grid are its row 0.
void TraduciRigaTitoli(platform::Griglia& griglia) {
  TraduciSuggerimento(griglia);
  // A grid without rows has no title row to read or write.
  if (griglia.rowCount() == 0) return;
  // Cella and ImpostaCella take the column before the row.
  for (int c = 0; c < griglia.columnCount(); ++c)
    griglia.ImpostaCella(c, 0, TraduciFrase(griglia.Cella(c, 0)));
}

}  // namespace

void TraduciTabSheet(QWidget& pagina) {
  // Qt keeps tab pages inside an inner stacked widget, so the QTabWidget is not the direct parent
  // and has to be searched for upwards.
  for (QWidget* w = pagina.parentWidget(); w; w = w->parentWidget()) {
    if (auto* schede = qobject_cast<QTabWidget*>(w)) {
      const int indice = schede->indexOf(&pagina);
      // The nearest QTabWidget ends the search. If pagina is only nested inside one of its pages,
      // indexOf gives -1 and nothing changes.
      if (indice >= 0) schede->setTabText(indice, TraduciFrase(schede->tabText(indice)));
      return;
    }
  }
}

void TraduciMenuItem(QAction& voce) {
  voce.setText(TraduciFrase(voce.text()));
}

void TraduciLabeledEdit(QLineEdit& edit) {
  if (QWidget* finestra = edit.window()) {
    // The label may sit anywhere in the window, so the buddy link identifies it. If several labels
    // point to this edit, all of them are translated.
    for (QLabel* etichetta : finestra->findChildren<QLabel*>()) {
      if (etichetta->buddy() == &edit) etichetta->setText(TraduciFrase(etichetta->text()));
    }
  }
  TraduciSuggerimento(edit);
}

void TraduciEdit(QLineEdit& edit) {
  // Unlike a tooltip, an empty placeholder is also passed to the hook.
  edit.setPlaceholderText(TraduciFrase(edit.placeholderText()));
  TraduciSuggerimento(edit);
}

void TraduciHint(QWidget& controllo) {
  TraduciSuggerimento(controllo);
}

void TraduciRadioButton(QAbstractButton& pulsante) {
  TraduciTestoEHint(pulsante);
}
void TraduciBitBtn(QAbstractButton& pulsante) {
  TraduciTestoEHint(pulsante);
}
void TraduciSpeedButton(QAbstractButton& pulsante) {
  TraduciTestoEHint(pulsante);
}
void TraduciButton(QAbstractButton& pulsante) {
  TraduciTestoEHint(pulsante);
}
void TraduciToolButton(QAbstractButton& pulsante) {
  TraduciTestoEHint(pulsante);
}
void TraduciCheckBox(QAbstractButton& pulsante) {
  TraduciTestoEHint(pulsante);
}
void TraduciPulsante(QAbstractButton& pulsante) {
  TraduciTestoEHint(pulsante);
}

void TraduciGroupBox(QGroupBox& gruppo) {
  gruppo.setTitle(TraduciFraseSpaziata(gruppo.title()));
  TraduciSuggerimento(gruppo);
}

void TraduciRadioGroup(QGroupBox& gruppo) {
  TraduciGroupBox(gruppo);
  // findChildren searches all levels, so radio buttons inside nested containers of the group are
  // translated too.
  for (QRadioButton* voce : gruppo.findChildren<QRadioButton*>())
    voce->setText(TraduciFrase(voce->text()));
}

void TraduciRadioGroupAlt(QGroupBox& gruppo) {
  TraduciRadioGroup(gruppo);
}

void TraduciTitoliGriglia(platform::Griglia& griglia) {
  TraduciRigaTitoli(griglia);
}

void TraduciTitoliGrigliaJv(platform::Griglia& griglia) {
  TraduciRigaTitoli(griglia);
}

void TraduciHintCombo(QComboBox& combo) {
  TraduciSuggerimento(combo);
}

void TraduciCombo(QComboBox& combo) {
  // Remembered before the texts change so that the same position can be selected again at the end;
  // -1 means no selection and is not restored.
  const int scelta = combo.currentIndex();
  TraduciSuggerimento(combo);
  // Only an editable combo has a text of its own; a list-only one shows its item.
  if (combo.isEditable()) combo.setEditText(TraduciFraseSpaziata(combo.currentText()));
  for (int i = 0; i < combo.count(); ++i) combo.setItemText(i, TraduciFrase(combo.itemText(i)));
  if (scelta >= 0) combo.setCurrentIndex(scelta);
}

}  // namespace qo
