#include "document_lines/entry/price_table_window.h"

#include "foundation/text/limits_flags.h"
#include "foundation/windows/messages/messages.h"
#include "platform/window_helpers.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace qo {

using platform::CreaControllo;

namespace {

// The number box accepts up to this number when the table opens; a number above
// MaxNumeroTabellaPrezzi cannot be chosen.
constexpr int MaxNumeroCasella = 99999999;

}  // namespace

TFormTabPrz::TFormTabPrz(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormTabPrz"));
  setWindowTitle(QStringLiteral("Tabella Prezzi x Quantità"));
  Label_Numero = CreaControllo<QLabel>(this, "Label_Numero", QStringLiteral("N. "));
  SpinEdit_Numero = CreaControllo<QSpinBox>(this, "SpinEdit_Numero");
  SpinEdit_Numero->setRange(1, MaxNumeroCasella);
  Edit_Nota = CreaControllo<QLineEdit>(this, "Edit_Nota");
  Edit_Nota->setReadOnly(true);
  Label_Arrotondamento = CreaControllo<QLabel>(this, "Label_Arrotondamento");
  StringGrid1 = new platform::Griglia(this, "StringGrid1", 2, 2, 1, 1);
  BitBtn_Seleziona =
      CreaControllo<QPushButton>(this, "BitBtn_Seleziona", QStringLiteral("Seleziona"));
  BitBtn_Chiudi = CreaControllo<QPushButton>(this, "BitBtn_Chiudi", QStringLiteral("Chiudi"));
  platform::LayoutFinestra(
      this, {platform::LayoutRiga({Label_Numero, SpinEdit_Numero, Edit_Nota, Label_Arrotondamento}),
             StringGrid1, platform::RigaPulsanti({BitBtn_Seleziona, BitBtn_Chiudi})});
  connect(SpinEdit_Numero, &QSpinBox::valueChanged, this, [this] { SpinEdit_NumeroChange(); });
  connect(BitBtn_Seleziona, &QPushButton::clicked, this, [this] { BitBtn_SelezionaClick(); });
  connect(BitBtn_Chiudi, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormTabPrz::MostraTabella() {
  platform::Griglia& g = *StringGrid1;
  const int colonne = std::max(2, Tabella.Colonne());
  g.setColumnCount(colonne);
  g.setRowCount(2);
  g.ImpostaFisse(1, 1);
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < colonne; ++c) g.ImpostaCella(c, r, Tabella.Cella(c, r));
  Edit_Nota->setText(Tabella.annotazione);
}

void TFormTabPrz::LeggiTabella() {
  const platform::Griglia& g = *StringGrid1;
  Tabella.Dimensiona(g.columnCount());
  for (int r = 0; r < 2; ++r)
    for (int c = 1; c < g.columnCount(); ++c) Tabella.ImpostaCella(c, r, g.Cella(c, r));
}

void TFormTabPrz::CaricaNumero(int numero) {
  Tabella = TabellaPrezziVuota(Descrizione);
  Esito = numero <= MaxNumeroTabellaPrezzi ? LeggiTabellaPrezzi(NomeFileTabPrz(numero), Tabella)
                                           : EsitoTabellaPrezzi::Mancante;
  MostraTabella();
}

void TFormTabPrz::SpinEdit_NumeroChange() {
  if (Caricamento) return;
  CaricaNumero(SpinEdit_Numero->value());
}

void TFormTabPrz::BitBtn_SelezionaClick() {
  const int numero = SpinEdit_Numero->value();
  if (numero > MaxNumeroTabellaPrezzi) {
    ErroreTradotto(QStringLiteral("Il numero della tabella prezzi deve essere compreso fra 1 e ") +
                   QStringLiteral("999.999"));
    return;
  }
  // Choosing saves the table shown under its number: a file that was refused as damaged is
  // replaced only when the person says so; otherwise the window stays and nothing is written.
  if (Esito == EsitoTabellaPrezzi::Danneggiata &&
      !ConfermaTradotto(QStringLiteral("La tabella dei prezzi per quantità \"") +
                        NomeFileTabPrz(numero) +
                        QStringLiteral("\" è danneggiata e non è stata letta: sostituirla con "
                                       "la tabella mostrata? I dati del file andranno persi")))
    return;
  Selezionata = true;
  accept();
}

}  // namespace qo
