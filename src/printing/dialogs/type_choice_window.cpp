/*
 * Offers the options of one kind as radio buttons and turns the chosen position back into a code.
 * Riempi must come before Codice, because it stores the kind in tipo_ and both translate between
 * code and position by that kind.
 */
#include "printing/dialogs/type_choice_window.h"

#include "platform/radio_group.h"
#include "platform/window_helpers.h"
#include "printing/dialogs/choice_dialogs.h"

#include <QLabel>
#include <QPushButton>

namespace qo {

using platform::CreaControllo;

namespace {
constexpr int LarghezzaProgetto = 380;
constexpr int AltezzaProgetto = 330;
}  // namespace

TFormScTipo::TFormScTipo(QWidget* genitore)
    : FinestraModale(genitore, "FormScTipo", QStringLiteral("Tipo di disegno")) {
  RadioGroup1 = new platform::GruppoRadio(this, "RadioGroup1", QStringLiteral("Tipo di disegno"));
  Label1 = CreaControllo<QLabel>(
      this, "Label1",
      QStringLiteral("Negli spazi viene inserito il carattere di riempimento specificato"));
  Label1->setWordWrap(true);
  // Hidden until Riempi finds the date format kind, the only one the note applies to.
  Label1->hide();
  Panel1 = CreaControllo<QWidget>(this, "Panel1");
  BitBtn1 = CreaControllo<QPushButton>(Panel1, "BitBtn1", QStringLiteral("OK"));
  BitBtn2 = CreaControllo<QPushButton>(Panel1, "BitBtn2", QStringLiteral("Annulla"));
  BitBtn1->setDefault(true);
  Panel1->setLayout(platform::RigaPulsanti({BitBtn1, BitBtn2}));
  Panel1->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  platform::LayoutFinestra(this, {RadioGroup1, Label1, Panel1});
  ImpostaPannello(Panel1);
  resize(LarghezzaProgetto, AltezzaProgetto);
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormScTipo::Riempi(int tipo, int codice) {
  tipo_ = tipo;
  const auto t = static_cast<TipoSceltaCodice>(tipo);
  const VociSceltaCodice v = VociScelta(t);
  RadioGroup1->setTitle(v.titolo);
  RadioGroup1->ImpostaVoci(v.voci);
  const bool date = t == TipoSceltaCodice::FormatoData;
  RadioGroup1->ImpostaColonne(date ? 2 : 1);
  Label1->setVisible(date);
  // This kind gets a larger window: 380 + 120 = 500 wide and 330 * 3 / 2 = 495 high.
  if (t == TipoSceltaCodice::Trasformazione)
    resize(LarghezzaProgetto + 120, AltezzaProgetto * 3 / 2);
  // Comes after ImpostaVoci because Conta must count the new entries.
  RadioGroup1->ImpostaItemIndex(IndiceDaCodice(t, codice, RadioGroup1->Conta()));
}

int TFormScTipo::Codice() const {
  // The position alone is not enough: the kind decides which code it stands for.
  return CodiceDaIndice(static_cast<TipoSceltaCodice>(tipo_), RadioGroup1->ItemIndex());
}

}  // namespace qo
