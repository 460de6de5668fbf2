/*
 * Asks in a modal window for a party's code and turns the confirmed text into the current element
 * of the registry passed in. ScegliDestinatarioCodice builds the window, runs it and reads its
 * controls once it is closed; the window itself checks nothing and only records that it was
 * confirmed. The outcome goes back in three ways: the result, ripeti and the registry's current
 * element.
 */
#include "document_header/recipient_code_window.h"

#include "foundation/text/number_format.h"
#include "foundation/windows/messages/messages.h"
#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/registry_names.h"
#include "registry/values/field_queries.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qo {

using platform::CreaControllo;

namespace {

// The registry's "CODICE" field.
constexpr int CampoCodice = 8;

}  // namespace

TFormScCodInt::TFormScCodInt(QWidget* genitore)
    : FinestraModale(genitore, "TFormScCodInt",
                     QStringLiteral("Scelta del Cliente destinatario del documento")) {
  Edit1 = CreaControllo<QLineEdit>(this, "Edit1");
  RadioGroup1 =
      new platform::GruppoRadio(this, "RadioGroup1", QStringLiteral("Duplica il precedente doc."),
                                {QStringLiteral("No"), QStringLiteral("Si")}, 2);
  BitBtn1 = CreaControllo<QPushButton>(this, "BitBtn1", QStringLiteral("OK"));
  BitBtn2 = CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("Annulla"));
  platform::LayoutFinestra(
      this, {platform::LayoutRiga(
                 {CreaControllo<QLabel>(this, "Label1", QStringLiteral("Codice Cliente")), Edit1}),
             RadioGroup1, platform::RigaPulsanti({BitBtn1, BitBtn2})});
  // OK and Enter in the code field share this path. Confermato has to be set here because the
  // caller tests it and not the dialog's own result; Annulla leaves it false.
  const auto conferma = [this] {
    Confermato = true;
    accept();
  };
  connect(BitBtn1, &QPushButton::clicked, this, conferma);
  connect(Edit1, &QLineEdit::returnPressed, this, conferma);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

bool ScegliDestinatarioCodice(RecArchivio* archivio, bool& ripeti) {
  if (archivio == nullptr) return false;
  TFormScCodInt finestra;
  finestra.RadioGroup1->ImpostaItemIndex(0);
  finestra.Edit1->setFocus();
  platform::MostraModale(finestra);
  // Cancelling returns before ripeti or the registry is touched.
  if (!finestra.Confermato) return false;
  // An empty code is no code either: the person is told, as for a text that is no number.
  const QString testo = finestra.Edit1->text();
  // Blank text skips the conversion and counts as 0: two spaces give 0, the message below is
  // shown, the current element is cleared and the result is false.
  const int codice = testo.trimmed().isEmpty() ? 0 : ConvertiInteroAvvisa(testo);
  if (testo.trimmed().isEmpty())
    ErroreTreParti(QStringLiteral("Valore numerico errato ("), testo, QStringLiteral(")"));
  // Index 1 is "Si". The answer is stored before the code is checked, so ripeti can be true
  // although the result is false; test the result first.
  ripeti = finestra.RadioGroup1->ItemIndex() == 1;
  if (codice <= 0) {
    archivio->PElemtr = nullptr;
    return false;
  }
  // A code that no element carries leaves the document without a party: the person is told.
  if (!CercaElementoPerNumero(archivio, codice, CampoCodice)) {
    MostraErrore(QStringLiteral("Nessun ") + NomeElementoArchivio(archivio) +
                 QStringLiteral(" con il codice ") + QString::number(codice));
    return false;
  }
  return true;
}

}  // namespace qo
