/*
 * Lets the user choose the type, series and year under which the document is to be saved, and
 * shows the number it would take. The window has no result of its own: each choice goes straight
 * into the active document variables, from which the next number is worked out.
 * SalvaDocumentoAltroTipo therefore keeps a copy of the document context and of the current series
 * before opening it. Cancelling puts both back, while confirming leaves the chosen values active
 * for the caller.
 */
#include "documents/lines/editor/save_other_type_window.h"

#include "documents/store/document_numbering.h"
#include "foundation/settings/document_type_names.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/windows/help/help_window.h"
#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"
#include "registry/tables/control_helpers.h"

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace qo {

using platform::CreaControllo;

// Builds the controls and ties each choice to Aggiorna. The window is usable only after Prepara,
// since until then Aggiorna returns at once.
TFormExpDoc::TFormExpDoc(QWidget* genitore)
    : FinestraModale(genitore, "TFormExpDoc", QStringLiteral("Salva documento su altro tipo ...")) {
  RadioGroup_Tipo =
      new platform::GruppoRadio(this, "RadioGroup_Tipo", QStringLiteral(" Salva come  "));
  RadioGroup_Bollettario = new platform::GruppoRadio(this, "RadioGroup_Bollettario",
                                                     QStringLiteral(" nel bollettario "));
  SpinEdit_Anno = CreaControllo<QSpinBox>(this, "SpinEdit_Anno");
  SpinEdit_Anno->setRange(1980, 2200);
  Label_Numero = CreaControllo<QLabel>(this, "Label_Numero");
  BitBtn_OK = CreaControllo<QPushButton>(this, "BitBtn_OK", QStringLiteral("OK"));
  BitBtn_Annulla = CreaControllo<QPushButton>(this, "BitBtn_Annulla", QStringLiteral("Annulla"));
  BitBtn_Help = CreaControllo<QPushButton>(this, "BitBtn_Help", QStringLiteral("Help"));
  platform::LayoutFinestra(
      this, {platform::LayoutRiga({RadioGroup_Tipo, RadioGroup_Bollettario}),
             platform::LayoutRiga(
                 {CreaControllo<QLabel>(this, "Label_Anno", QStringLiteral("dell'anno ")),
                  SpinEdit_Anno, Label_Numero, platform::Elastico{}}),
             platform::RigaPulsanti({BitBtn_Help, BitBtn_OK, BitBtn_Annulla})});

  connect(RadioGroup_Tipo, &platform::GruppoRadio::Cliccato, this, &TFormExpDoc::Aggiorna);
  connect(RadioGroup_Bollettario, &platform::GruppoRadio::Cliccato, this, &TFormExpDoc::Aggiorna);
  connect(SpinEdit_Anno, &QSpinBox::valueChanged, this, &TFormExpDoc::Aggiorna);
  // The choices are applied once more on confirmation, so the number is worked out afresh just
  // before the window closes.
  connect(BitBtn_OK, &QPushButton::clicked, this, [this] {
    Aggiorna();
    accept();
  });
  connect(BitBtn_Annulla, &QPushButton::clicked, this, &QDialog::reject);
  connect(BitBtn_Help, &QPushButton::clicked, this, [this] { ApriHelp(PaginaHelp); });
}

void TFormExpDoc::RiempiBollettari() {
  RiempiRadioBollettari(*RadioGroup_Bollettario, 0, false);
  // Keeps the default series within the list: with three entries, a default of 4 selects index 2.
  // An empty list gives -1, which Aggiorna treats as series 0.
  RadioGroup_Bollettario->ImpostaItemIndex(
      std::min(BollettarioPredefinito(), RadioGroup_Bollettario->Conta() - 1));
}

void TFormExpDoc::Prepara(const QString& paginaHelp) {
  // Filling the controls can fire their signals. While this is false Aggiorna ignores them, so
  // half-set choices don't overwrite the active type and year.
  preparato_ = false;
  RiempiBollettari();
  // The order of the entries is fixed, because type equals index plus one: "Fatture Fornitori" at
  // index 4 is type 5.
  RadioGroup_Tipo->ImpostaVoci(
      {NomeFattureOppure(QStringLiteral("Fatture Clienti"), true),
       NomeDdtOppure(QStringLiteral("DdT Clienti"), QStringLiteral("Fatture Proforma"), true),
       NomeOrdiniEsteso(true), NomePreventivi(),
       NomeFattureOppure(QStringLiteral("Fatture Fornitori"), false),
       QStringLiteral("DdT Fornitori"), QStringLiteral("Ordini Fornitori")});
  RadioGroup_Tipo->ImpostaItemIndex(TipoDocAttivo - 1);
  SpinEdit_Anno->setValue(AnnoDocAttivo);
  preparato_ = true;
  Aggiorna();
  PaginaHelp = paginaHelp.isEmpty() ? PaginaHelpAltroTipo(TipoDocAttivo) : paginaHelp;
  BitBtn_Help->setVisible(!PaginaHelp.isEmpty());
}

void TFormExpDoc::Aggiorna() {
  if (!preparato_) return;
  const int tipo = RadioGroup_Tipo->ItemIndex() + 1;
  // With no entry selected the index is -1 and the type 0, so the active type is kept. A real
  // change of type refills the series list and selects its default, dropping the earlier choice.
  if (tipo >= 1 && tipo != TipoDocAttivo) {
    TipoDocAttivo = tipo;
    RiempiBollettari();
  }
  AnnoDocAttivo = SpinEdit_Anno->value();
  RadioGroup_Bollettario->setVisible(!BollettarioUnico());
  const int serie = BollettarioUnico() ? 0 : std::max(0, RadioGroup_Bollettario->ItemIndex());
  ImpostaBollettario(serie);
  // Has to follow the type, year and series set above, and come before the label, which shows the
  // resulting NumDocAttivo.
  ProssimoNumeroDoc();
  Label_Numero->setText(QStringLiteral(" con il N. ") + NumeroDueCifre(NumDocAttivo));
}

// Returns true when the user confirms. The active document then stays on the new type, year,
// series and number, and the caller has to save it or put the old context back.
bool SalvaDocumentoAltroTipo(const QString& paginaHelp) {
  ContestoDoc contesto;
  SalvaContestoDoc(contesto);
  // Choosing in the window moves the current series of every type it passes through.
  const auto serie = BollettariCorrenti;
  TFormExpDoc finestra;
  finestra.Prepara(paginaHelp);
  const bool confermato = platform::MostraModale(finestra) == QDialog::Accepted;
  // Closing the window in any way other than OK also counts as cancelling.
  if (!confermato) {
    BollettariCorrenti = serie;
    RipristinaContestoDoc(contesto);
  }
  return confermato;
}

}  // namespace qo
