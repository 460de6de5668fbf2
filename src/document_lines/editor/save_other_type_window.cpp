/*
 * Lets the person pick where a copy of a document goes: type, series and year, with the number the
 * copy would get. Prepara loads the source document's values, and from then on a change in a
 * control runs Aggiorna, which reads the controls back into Destinazione and asks for the next
 * number. The choice stays inside the window until OK; ScegliDocumentoAltroTipo hands it out as a
 * value and SalvaDocumentoAltroTipo moves the current-document globals to it. Prepara has to run
 * before the window is shown, because Aggiorna does nothing until then.
 */
#include "document_lines/editor/save_other_type_window.h"

#include "document_header/current_document.h"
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

#include <optional>

namespace qo {

using platform::CreaControllo;

TFormExpDoc::TFormExpDoc(QWidget* genitore)
    : FinestraModale(genitore, "TFormExpDoc", QStringLiteral("Salva documento su altro tipo ...")) {
  RadioGroup_Tipo =
      new platform::GruppoRadio(this, "RadioGroup_Tipo", QStringLiteral(" Salva come  "));
  RadioGroup_Bollettario = new platform::GruppoRadio(this, "RadioGroup_Bollettario",
                                                     QStringLiteral(" nel bollettario "));
  SpinEdit_Anno = CreaControllo<QSpinBox>(this, "SpinEdit_Anno");
  // The range comes before the first value: a QSpinBox starts with 0 to 99 and would clamp a year
  // such as 2024 to 99.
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
  // Runs Aggiorna once more before closing, so the number handed out is looked up at confirmation
  // and not when a control last changed.
  connect(BitBtn_OK, &QPushButton::clicked, this, [this] {
    Aggiorna();
    accept();
  });
  connect(BitBtn_Annulla, &QPushButton::clicked, this, &QDialog::reject);
  connect(BitBtn_Help, &QPushButton::clicked, this, [this] { ApriHelp(PaginaHelp); });
}

// Works from Destinazione.Tipo, so the type must be stored there first. The default series is
// capped at the last entry: a default of 3 with two entries selects index 1.
void TFormExpDoc::RiempiBollettari() {
  const int tipo = Destinazione.Tipo;
  RiempiRadioBollettari(*RadioGroup_Bollettario, ElencoNomiBollettari(tipo), 0, false);
  RadioGroup_Bollettario->ImpostaItemIndex(
      std::min(BollettarioPredefinito(tipo), RadioGroup_Bollettario->Conta() - 1));
}

void TFormExpDoc::Prepara(const Documento& origine, const QString& paginaHelp) {
  // Filling the controls below can fire signals connected to Aggiorna; the flag keeps them from
  // overwriting Destinazione while the groups are half filled.
  preparato_ = false;
  Destinazione = Documento();
  Destinazione.Tipo = origine.Tipo;
  Destinazione.Anno = origine.Anno;
  Destinazione.Bollettario = origine.Bollettario;
  Destinazione.Numero = origine.Numero;
  SerieScelte.clear();
  RiempiBollettari();
  RadioGroup_Tipo->ImpostaVoci(
      {NomeFattureOppure(QStringLiteral("Fatture Clienti"), true),
       NomeDdtOppure(QStringLiteral("DdT Clienti"), QStringLiteral("Fatture Proforma"), true),
       NomeOrdiniEsteso(true), NomePreventivi(),
       NomeFattureOppure(QStringLiteral("Fatture Fornitori"), false),
       QStringLiteral("DdT Fornitori"), QStringLiteral("Ordini Fornitori")});
  // Types count from 1 and radio entries from 0, so the order of the names above must follow the
  // type numbers.
  RadioGroup_Tipo->ImpostaItemIndex(origine.Tipo - 1);
  SpinEdit_Anno->setValue(origine.Anno);
  preparato_ = true;
  Aggiorna();
  PaginaHelp = paginaHelp.isEmpty() ? PaginaHelpAltroTipo(origine.Tipo) : paginaHelp;
  BitBtn_Help->setVisible(!PaginaHelp.isEmpty());
}

void TFormExpDoc::Aggiorna() {
  if (!preparato_) return;
  Documento& d = Destinazione;
  const int tipo = RadioGroup_Tipo->ItemIndex() + 1;
  // The series are refilled just when the type really changes; doing it on each pass would throw
  // the person's series back to the default. With no entry selected tipo is 0 and the previous
  // type stays.
  if (tipo >= 1 && tipo != d.Tipo) {
    d.Tipo = tipo;
    RiempiBollettari();
  }
  d.Anno = SpinEdit_Anno->value();
  const bool unico = BollettarioUnico(d.Tipo);
  RadioGroup_Bollettario->setVisible(!unico);
  d.Bollettario = unico ? 0 : std::max(0, RadioGroup_Bollettario->ItemIndex());
  // A later pass on the same type overwrites its entry, so the map ends with the last series seen
  // for that type.
  SerieScelte[d.Tipo] = d.Bollettario;
  // A store whose lock cannot be taken leaves the number shown as it was.
  if (const std::optional<int> n = ProssimoNumeroDoc(d.Tipo, d.Anno, d.Bollettario)) d.Numero = *n;
  Label_Numero->setText(QStringLiteral(" con il N. ") + NumeroDueCifre(d.Numero));
}

bool ScegliDocumentoAltroTipo(const Documento& origine, const QString& paginaHelp,
                              Documento& destinazione, std::map<int, int>& serieScelte) {
  TFormExpDoc finestra;
  finestra.Prepara(origine, paginaHelp);
  if (platform::MostraModale(finestra) != QDialog::Accepted) return false;
  destinazione = finestra.Destinazione;
  serieScelte = finestra.SerieScelte;
  return true;
}

bool SalvaDocumentoAltroTipo(const QString& paginaHelp) {
  // Only the identity of the current document counts for the choice.
  Documento origine;
  origine.Tipo = TipoDocAttivo;
  origine.Anno = AnnoDocAttivo;
  origine.Bollettario = BollettarioCorrente();
  origine.Numero = NumDocAttivo;
  Documento destinazione;
  std::map<int, int> serieScelte;
  if (!ScegliDocumentoAltroTipo(origine, paginaHelp, destinazione, serieScelte)) return false;
  // The types gone through keep the series chosen for them: the current series of a type
  // follows the person's last choice of it.
  for (const auto& [tipo, serie] : serieScelte)
    BollettariCorrenti[SlotTipoBollettario(tipo)] = serie;
  TipoDocAttivo = destinazione.Tipo;
  AnnoDocAttivo = destinazione.Anno;
  // The call receives the series without a type, so keep the assignment of TipoDocAttivo ahead of
  // it.
  ImpostaBollettario(destinazione.Bollettario);
  NumDocAttivo = destinazione.Numero;
  return true;
}

}  // namespace qo
