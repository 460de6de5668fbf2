/*
 * Builds the window that sets a field's alignment and passes its choices in and out as a
 * StatoAllineamento. The constructor creates the controls of both forms; Riempi then hides those
 * the form does not use, changes the alignment list if needed and selects the state, and Stato
 * reads the controls back. List positions pass through unconverted, so what an alignment index
 * means depends on the form.
 */
#include "printing/dialogs/alignment_choice_window.h"

#include "platform/radio_group.h"
#include "platform/window_helpers.h"
#include "printing/dialogs/choice_dialogs.h"

#include <QCheckBox>
#include <QPushButton>

namespace qo {

using platform::CreaControllo;

TFormScAllineam::TFormScAllineam(QWidget* genitore)
    : FinestraModale(genitore, "FormScAllineam", QStringLiteral("Scelta Allineamento")) {
  RadioGroup1 = new platform::GruppoRadio(
      this, "RadioGroup1", QStringLiteral(" Spaziare parola "),
      {QStringLiteral("no"), QStringLiteral("si, con uno spazio"),
       QStringLiteral("si, con due spazi")});
  RadioGroup2 = new platform::GruppoRadio(
      this, "RadioGroup2", QStringLiteral(" Allinemanto "),
      {QStringLiteral("a sinistra"), QStringLiteral("centrato"), QStringLiteral("a destra")});
  CheckBox1 =
      CreaControllo<QCheckBox>(this, "CheckBox1", QStringLiteral("Stampare ache il nome del campo"));
  Panel1 = CreaControllo<QWidget>(this, "Panel1");
  BitBtn1 = CreaControllo<QPushButton>(Panel1, "BitBtn1", QStringLiteral("OK"));
  BitBtn2 = CreaControllo<QPushButton>(Panel1, "BitBtn2", QStringLiteral("Annulla"));
  BitBtn1->setDefault(true);
  Panel1->setLayout(platform::RigaPulsanti({BitBtn1, BitBtn2}));
  Panel1->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  platform::LayoutFinestra(
      this, {platform::LayoutRiga({RadioGroup1, RadioGroup2}), CheckBox1, Panel1});
  ImpostaPannello(Panel1);
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormScAllineam::Riempi(const StatoAllineamento& stato, bool formaSpaziatura,
                             bool nomeCampoConsentito) {
  RadioGroup1->setVisible(formaSpaziatura);
  // The layout form puts "default" first, so index 1 is left here but centred in the three-choice
  // list. The list changes before the index is set because index 3 exists only in the longer one.
  if (!formaSpaziatura)
    RadioGroup2->ImpostaVoci({QStringLiteral("default"), QStringLiteral("a sinistra"),
                              QStringLiteral("centrato"), QStringLiteral("a destra")});
  CheckBox1->setVisible(!formaSpaziatura && nomeCampoConsentito);
  RadioGroup1->ImpostaItemIndex(stato.spaziatura);
  RadioGroup2->ImpostaItemIndex(stato.allineamento);
  // Set even when the box is hidden, so Stato still returns the flag and a code such as 102 keeps
  // its 100.
  CheckBox1->setChecked(stato.nomeCampo);
}

StatoAllineamento TFormScAllineam::Stato() const {
  StatoAllineamento s;
  s.spaziatura = RadioGroup1->ItemIndex();
  s.allineamento = RadioGroup2->ItemIndex();
  s.nomeCampo = CheckBox1->isChecked();
  return s;
}

}  // namespace qo
