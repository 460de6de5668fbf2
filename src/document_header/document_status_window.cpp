/*
 * Shows a byte of up to five flags as tick boxes and gives back the corrected byte.
 * ModificaStatoDocumento drives it: Prepara loads the byte and picks captions from the type of the
 * current document, the user edits, and Stato rebuilds the byte after OK. Prepara has to run
 * before Stato, because it sets trasferimento_, which decides how many boxes are read back. A
 * delivery note's update mark is switched with no window.
 */
#include "document_header/document_status_window.h"

#include "document_header/current_document.h"
#include "documents/store/document_records.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/warehouse_names.h"
#include "foundation/windows/captions_and_labels.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace qo {

using platform::CreaControllo;

TFormScaric::TFormScaric(QWidget* genitore)
    : FinestraModale(genitore, "TFormScaric", QStringLiteral("Dati")) {
  Label_Titolo = CreaControllo<QLabel>(this, "Label_Titolo");
  Label_Trasf = CreaControllo<QLabel>(this, "Label_Trasf");
  Label_Trasf->setWordWrap(true);
  static const char* const nomi[] = {"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4",
                                     "CheckBox5"};
  for (int i = 0; i < 5; ++i) CheckBox[i] = CreaControllo<QCheckBox>(this, nomi[i]);
  Button_Tutti = CreaControllo<QPushButton>(this, "Button_Tutti", QStringLiteral("Tutti"));
  BitBtn1 = CreaControllo<QPushButton>(this, "BitBtn1", QStringLiteral("OK"));
  BitBtn2 = CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("Annulla"));
  platform::LayoutFinestra(
      this, {Label_Titolo, Label_Trasf, CheckBox[0], CheckBox[1], CheckBox[2], CheckBox[3],
             CheckBox[4], platform::RigaPulsanti({Button_Tutti, BitBtn1, BitBtn2})});
  connect(Button_Tutti, &QPushButton::clicked, this, &TFormScaric::Tutti);
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormScaric::Prepara(std::uint8_t stato, bool aggiornamenti, const QString& testoTrasferito) {
  // The type is read from the current document, not passed in, so the document being edited must
  // already be the current one.
  const bool fattura = TipoDocInInsieme(TipiDocFatture);
  trasferimento_ = aggiornamenti && !fattura;
  QStringList voci;
  if (!aggiornamenti) {
    // The portal setting changes only the fourth caption; either way the box stands for the same
    // bit, value 8.
    voci = {QStringLiteral("Stampato"), QStringLiteral("Creato in PDF"),
            QStringLiteral("Inviato per email"),
            InvioSdiPortaleOk ? QStringLiteral("Caricato sul portale")
                              : QStringLiteral("Inviato tramite pec")};
  } else if (fattura) {
    QString movimenti;
    NomeMagazzino(movimenti);
    voci = {movimenti, QStringLiteral("Estatto conto"), QStringLiteral("Prima Nota contabile"),
            QStringLiteral("Scadenze")};
  } else {
    voci = {QStringLiteral("nei Lavori"), QStringLiteral("nelle Fatture Proforme"),
            QStringLiteral("nelle Fatture"), QStringLiteral("nella Vendita al Dettaglio"),
            QStringLiteral("da non trasferire")};
  }
  Label_Titolo->setText(!aggiornamenti ? QString()
                        : fattura      ? QStringLiteral("Aggiornamenti effettuati:")
                                       : QStringLiteral("Documento trasferito"));
  Label_Titolo->setVisible(aggiornamenti);
  Label_Trasf->setText(testoTrasferito);
  Label_Trasf->setVisible(trasferimento_ && !testoTrasferito.trimmed().isEmpty() && stato != 0);
  for (int i = 0; i < 5; ++i) {
    QCheckBox* box = CheckBox[i];
    box->setText(voci.value(i));
    // Hidden boxes are ticked from the byte too, so a bit the user cannot see survives OK: in the
    // transfer window 12 ticks boxes 3 and 4, box 4 stays hidden, and Stato still gives 12.
    box->setChecked((stato & (1u << i)) != 0);
    box->setVisible(i < voci.size());
  }
  // Must follow the loop, which would otherwise show these boxes again.
  if (trasferimento_) {
    CheckBox[0]->setVisible(TipoDocAttivo == TipoDocPreventivo);
    CheckBox[3]->setVisible(false);
  }
  // Hidden for transfers, where Tutti would clear the bit held by the hidden fourth box.
  Button_Tutti->setVisible(!aggiornamenti || fattura);
  QString caption;
  PrefissoCaption(QStringLiteral("Dati"), caption);
  setWindowTitle(caption);
}

std::uint8_t TFormScaric::Stato() const {
  // Outside the transfer window the fifth box is left out, so a byte of 17 comes back as 1.
  const int caselle = trasferimento_ ? 5 : 4;
  unsigned stato = 0;
  for (int i = 0; i < caselle; ++i)
    if (CheckBox[i]->isChecked()) stato |= 1u << i;
  return static_cast<std::uint8_t>(stato);
}

void TFormScaric::Tutti() {
  QCheckBox* seconda = CheckBox[1];
  seconda->setChecked(!seconda->isChecked());
  for (QCheckBox* box : CheckBox) {
    // isHidden, unlike isVisible, does not depend on the window itself being on screen.
    if (box == seconda) continue;
    box->setChecked(!box->isHidden() && seconda->isChecked());
  }
}

bool ModificaStatoDocumento(std::uint8_t& stato, bool aggiornamenti,
                            const QString& testoTrasferito) {
  if (aggiornamenti && TipoDocInInsieme(TipiDocDdt)) {
    // Any value other than 1 becomes 1, so 0 and 2 both end as marked.
    stato = stato == 1 ? 0 : 1;
    return true;
  }
  TFormScaric finestra;
  finestra.Prepara(stato, aggiornamenti, testoTrasferito);
  // On cancel the caller's byte is left untouched.
  if (platform::MostraModale(finestra) != QDialog::Accepted) return false;
  stato = finestra.Stato();
  return true;
}

}  // namespace qo
