/*
 * Builds the find and replace dialog and forwards its button clicks to functions supplied by the
 * caller. The constructor creates the controls, lays them out and connects them; after that the
 * dialog keeps no search state of its own. The text fields and the match-case box are read at the
 * moment of each click, so the caller receives what is on screen then, including an empty search
 * text.
 */
#include "office/letters/letter_editor_replace.h"

#include "platform/window_helpers.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qo {

TReplaceDialog::TReplaceDialog(QWidget* genitore, const QString& cerca, Comandi comandi)
    : QDialog(genitore), comandi_(std::move(comandi)) {
  setObjectName(QStringLiteral("ReplaceDialog1"));
  setWindowTitle(QStringLiteral("Sostituisci"));
  // Starts with the text passed in cerca, which may be empty. The controls get this dialog as
  // parent, so Qt deletes them with it.
  EditTrova = platform::CreaControllo<QLineEdit>(this, "EditTrova", cerca);
  EditSostituisci = platform::CreaControllo<QLineEdit>(this, "EditSostituisci", QString());
  CheckMaiuscole = platform::CreaControllo<QCheckBox>(this, "CheckMaiuscole",
                                                      QStringLiteral("&Maiuscole/minuscole"));
  BtnTrova =
      platform::CreaControllo<QPushButton>(this, "BtnTrova", QStringLiteral("&Trova successivo"));
  BtnSostituisci =
      platform::CreaControllo<QPushButton>(this, "BtnSostituisci", QStringLiteral("&Sostituisci"));
  BtnSostituisciTutto = platform::CreaControllo<QPushButton>(this, "BtnSostituisciTutto",
                                                             QStringLiteral("Sostituisci t&utto"));
  BtnChiudi = platform::CreaControllo<QPushButton>(this, "BtnChiudi", QStringLiteral("Chiudi"));
  BtnTrova->setDefault(true);
  auto* etichettaTrova =
      platform::CreaControllo<QLabel>(this, "LabelTrova", QStringLiteral("T&rova:"));
  auto* etichettaCon = platform::CreaControllo<QLabel>(this, "LabelSostituisci",
                                                       QStringLiteral("Sostituisci &con:"));
  // The buddies make the mnemonics of the two labels work: Alt+R moves the focus to EditTrova and
  // Alt+C to EditSostituisci.
  etichettaTrova->setBuddy(EditTrova);
  etichettaCon->setBuddy(EditSostituisci);
  platform::LayoutFinestra(
      this, {platform::LayoutRiga(
                {platform::LayoutColonna({platform::LayoutModulo({{etichettaTrova, EditTrova},
                                                                  {etichettaCon, EditSostituisci}}),
                                          CheckMaiuscole, platform::Elastico{}}),
                 platform::LayoutColonna({BtnTrova, BtnSostituisci, BtnSostituisciTutto, BtnChiudi,
                                          platform::Elastico{}})})});
  // An unset function in Comandi makes its button do nothing; calling an empty std::function would
  // throw std::bad_function_call.
  connect(BtnTrova, &QPushButton::clicked, this, [this] {
    if (comandi_.trova) comandi_.trova(EditTrova->text(), CheckMaiuscole->isChecked());
  });
  connect(BtnSostituisci, &QPushButton::clicked, this, [this] {
    if (comandi_.sostituisci)
      comandi_.sostituisci(EditTrova->text(), EditSostituisci->text(), CheckMaiuscole->isChecked());
  });
  connect(BtnSostituisciTutto, &QPushButton::clicked, this, [this] {
    if (comandi_.tutti)
      comandi_.tutti(EditTrova->text(), EditSostituisci->text(), CheckMaiuscole->isChecked());
  });
  // Closing counts as reject; replacements already made stay, since the commands act at once.
  connect(BtnChiudi, &QPushButton::clicked, this, &QDialog::reject);
}

}  // namespace qo
