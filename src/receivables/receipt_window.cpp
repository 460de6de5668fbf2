/*
 * Shows the receipt window and sends the receipt to printer, preview or PDF. ApriRicevuta reserves
 * a number, fills the controls, runs the window modally and returns the number last output. The
 * three outputs go through Stampa, which refreshes the sum, collects the controls with Dati and
 * prints the document built from them. Some values travel in globals: the preview's image name and
 * the PDF path have to be set before Stampa runs, and RicevutaModulo carries the chosen print
 * module from one opening to the next.
 */
#include "receivables/receipt_window.h"

#include "foundation/dates/dates.h"
#include "foundation/files/file_names.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/text/text_utils.h"
#include "foundation/tools/calculator_window.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"
#include "printing/engine/document_print.h"
#include "printing/layout_services.h"
#include "printing/preview/page_preview.h"
#include "registry/tables/file_helpers.h"

#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>

namespace qo {

namespace {

using platform::CreaControllo;

const QString FiltroTesto = QStringLiteral("File di testo|*.txt|Tutti i file|*.*");

// Gives the module name the Pdp extension whatever was typed in the field, since Stampa passes the
// result straight to the print engine.
QString ModuloConEstensione(const QString& nome) {
  return CambiaEstensione(nome.trimmed(), QStringLiteral("Pdp"));
}

}  // namespace

TFormRicevuta::TFormRicevuta(QWidget* genitore)
    : FinestraModale(genitore, "TFormRicevuta", QStringLiteral("Ricevuta")) {
  SpinEdit1 = CreaControllo<QSpinBox>(this, "SpinEdit1");
  // Zero has to be allowed because ApriRicevuta shows it when no number could be reserved; Stampa
  // then refuses to print until a number is entered.
  SpinEdit1->setRange(0, 99999999);
  SpeedButton1 = CreaControllo<QPushButton>(this, "SpeedButton1", QStringLiteral("Aggiorna"));
  SpeedButton1->setToolTip(QStringLiteral("Aggiorna numero progressivo"));
  DateTimePicker1 = platform::CreaCampoData(this, "DateTimePicker1");
  Edit2 = CreaControllo<QLineEdit>(this, "Edit2");
  Edit3 = CreaControllo<QLineEdit>(this, "Edit3");
  Edit4 = CreaControllo<QLineEdit>(this, "Edit4");
  Edit5 = CreaControllo<QLineEdit>(this, "Edit5");
  Edit1 = CreaControllo<QLineEdit>(this, "Edit1");
  Edit1->setAlignment(Qt::AlignRight);
  Button_calc = CreaControllo<QPushButton>(this, "Button_calc", QStringLiteral("Calcol."));
  Edit6 = CreaControllo<QLineEdit>(this, "Edit6");
  Memo1 = CreaControllo<QPlainTextEdit>(this, "Memo1");
  Edit7 = CreaControllo<QLineEdit>(this, "Edit7");
  Button4 = CreaControllo<QPushButton>(this, "Button4", QStringLiteral("Sfoglia ..."));
  Button4->setToolTip(QStringLiteral("Consente di scegliere un diverso modulo di stampa"));
  BitBtn2 = CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("Modifica"));
  BitBtn2->setToolTip(QStringLiteral("Consente di modificare il modulo di stampa"));
  BitBtn8 = CreaControllo<QPushButton>(this, "BitBtn8", QStringLiteral("Anteprima"));
  BitBtn3 = CreaControllo<QPushButton>(this, "BitBtn3", QStringLiteral("Stampa"));
  BitBtn_Pdf = CreaControllo<QPushButton>(this, "BitBtn_Pdf", QStringLiteral("-> PDF"));
  BitBtn_Pdf->setToolTip(QStringLiteral("Crea un documento PDF "));
  BitBtn1 = CreaControllo<QPushButton>(this, "BitBtn1", QStringLiteral("Leggi"));
  BitBtn4 = CreaControllo<QPushButton>(this, "BitBtn4", QStringLiteral("Salva"));
  JvXPButton1 = CreaControllo<QPushButton>(this, "JvXPButton1", QStringLiteral("Chiudi"));

  auto* pannello = Contenitore(
      platform::LayoutRiga({BitBtn8, BitBtn3, BitBtn_Pdf, platform::Elastico{}, JvXPButton1}));
  ImpostaPannello(pannello);
  platform::LayoutFinestra(
      this,
      {platform::LayoutRiga({CreaControllo<QLabel>(this, "Label1", QStringLiteral("Ricevuta N.")),
                             SpinEdit1, SpeedButton1, platform::Spazio{20},
                             CreaControllo<QLabel>(this, "Label2", QStringLiteral("del")),
                             DateTimePicker1, platform::Elastico{}}),
       CreaControllo<QLabel>(this, "Label3", QStringLiteral("Ricevo da")), Edit2, Edit3, Edit4,
       Edit5,
       platform::LayoutRiga({CreaControllo<QLabel>(this, "Label4", QStringLiteral("La somma di €")),
                             Edit1, Button_calc}),
       Edit6,
       platform::LayoutRiga({CreaControllo<QLabel>(this, "Label5", QStringLiteral(" Per ")),
                             platform::Elastico{}, BitBtn1, BitBtn4}),
       Memo1,
       platform::LayoutRiga(
           {CreaControllo<QLabel>(this, "Label6", QStringLiteral(" Modulo di stampa ")), Edit7,
            Button4, BitBtn2}),
       pannello});
  resize(620, 560);
  SpeedButton1->setVisible(false);

  // valueChanged also fires when code sets the value, which is why ApriRicevuta hides the button
  // again after filling in the number.
  connect(SpinEdit1, &QSpinBox::valueChanged, this, [this] { SpeedButton1->setVisible(true); });
  connect(SpeedButton1, &QPushButton::clicked, this, &TFormRicevuta::SpeedButton1Click);
  // editingFinished comes on Enter or when the field loses focus, so the sum is not reformatted
  // while it is being typed.
  connect(Edit1, &QLineEdit::editingFinished, this, &TFormRicevuta::AggiornaSomma);
  connect(Button_calc, &QPushButton::clicked, this, [this] {
    // An empty result keeps the sum as it was. AggiornaSomma is called by hand because setText
    // does not emit editingFinished, and the words would otherwise stay those of the old sum.
    const QString risultato = ApriCalcolatrice(Edit1->text(), true);
    if (!risultato.isEmpty()) Edit1->setText(risultato);
    AggiornaSomma();
  });
  // textChanged also fires on setText, so a module chosen with the browse button or filled in by
  // ApriRicevuta enables the buttons too.
  connect(Edit7, &QLineEdit::textChanged, this, &TFormRicevuta::AggiornaPulsantiStampa);
  connect(BitBtn8, &QPushButton::clicked, this, &TFormRicevuta::BitBtn8Click);
  connect(BitBtn3, &QPushButton::clicked, this, [this] { Stampa(false, false); });
  connect(BitBtn_Pdf, &QPushButton::clicked, this, &TFormRicevuta::BitBtn_PdfClick);
  connect(Button4, &QPushButton::clicked, this, [this] {
    QString scelto;
    if (ParametriModuloPrestampato(false, false, Edit7->text(), scelto,
                                   QStringLiteral("Modulo di stampa")))
      Edit7->setText(scelto);
  });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { ModificaModulo(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] {
    const QString file = platform::Porta().ScegliFileDaAprire(
        QStringLiteral("Leggi"), CartellaArchivi(), FiltroDialogo(FiltroTesto));
    if (file.isEmpty()) return;
    QStringList righe;
    // The reason text is replaced only after a successful read; a cancelled dialog or an
    // unreadable file leaves it as typed.
    if (!platform::LeggiRigheTesto(file, righe)) {
      MostraErrore(QStringLiteral("Impossibile leggere il file") + QStringLiteral(" -> ") + file);
      return;
    }
    Memo1->setPlainText(righe.join(u'\n'));
  });
  connect(BitBtn4, &QPushButton::clicked, this, [this] {
    QString file = platform::Porta().ScegliFileDaSalvare(QStringLiteral("Salva"), CartellaArchivi(),
                                                         FiltroDialogo(FiltroTesto));
    if (file.isEmpty()) return;
    // A name typed without an extension gets txt, so "causale" becomes "causale.txt"; one that has
    // an extension keeps it.
    if (EstensioneFile(file).isEmpty()) file = CambiaEstensione(file, QStringLiteral("txt"));
    SalvaRigheTesto(file, Memo1->toPlainText());
  });
  connect(JvXPButton1, &QPushButton::clicked, this, &QDialog::reject);
  // Edit7 is still empty here and has emitted no change, so the starting state of the buttons must
  // be set explicitly.
  AggiornaPulsantiStampa();
}

DatiRicevuta TFormRicevuta::Dati() const {
  DatiRicevuta d;
  d.Tipo = TipoDoc;
  d.Numero = SpinEdit1->value();
  const QDate data = DateTimePicker1->date();
  d.Giorno = data.day();
  d.Mese = data.month();
  d.Anno = data.year();
  d.RicevoDa = {Edit2->text(), Edit3->text(), Edit4->text(), Edit5->text()};
  bool errore = false;
  d.Somma = ConvertiRealeFlag(Edit1->text(), CodFormatoImporti, errore);
  d.SommaInLettere = Edit6->text();
  d.Causale = Memo1->toPlainText().split(u'\n');
  // Splitting an empty text gives a list with one empty string; clearing it makes an empty reason
  // mean no lines at all.
  if (Memo1->toPlainText().isEmpty()) d.Causale.clear();
  return d;
}

// When the text cannot be read as a number, both fields keep their content, so the person can
// correct what was typed. Writing Edit1 back does not call this method again, because setText does
// not emit editingFinished.
void TFormRicevuta::AggiornaSomma() {
  QString testo;
  RiformattaNumeroAvvisa(Edit1->text(), CodFormatoImporti, testo);
  bool errore = false;
  const double somma = ConvertiRealeFlag(testo, CodFormatoImporti, errore);
  if (errore) return;
  Edit1->setText(ImportoStd(somma));
  Edit6->setText(SommaInLettereRicevuta(somma));
}

// Without a module name there is nothing to print with or edit, so four buttons go off; the browse
// button stays on to let one be chosen.
void TFormRicevuta::AggiornaPulsantiStampa() {
  const bool modulo = !Edit7->text().trimmed().isEmpty();
  for (QPushButton* b : {BitBtn8, BitBtn3, BitBtn_Pdf, BitBtn2}) b->setEnabled(modulo);
}

// Returns true only when the print or preview call succeeded. A missing number and a cancelled
// print dialog both end it before the document is built.
bool TFormRicevuta::Stampa(bool anteprima, bool pdf) {
  if (SpinEdit1->value() < 1) {
    MostraErrore(
        QStringLiteral("Numero della ricevuta non valido: indicare il numero da "
                       "stampare"));
    return false;
  }
  QPrinter stampante(QPrinter::HighResolution);
  // Only paper output asks for a printer; preview and PDF go on without the dialog.
  if (!anteprima && !pdf) {
    QPrintDialog dialogo(&stampante, this);
    dialogo.setObjectName(QStringLiteral("PrintDialog1"));
    if (platform::MostraModale(dialogo) != QDialog::Accepted) return false;
  }
  // Must come before Dati, which takes the words from Edit6 as they stand: a sum changed but not
  // yet confirmed would be printed with the old words.
  AggiornaSomma();
  const Documento doc = DocumentoRicevuta(Dati());
  // A global shared with other printing, so it is set for this run instead of relying on whatever
  // was left in it.
  CopieStampa = 1;
  const QString modulo = ModuloConEstensione(Edit7->text());
  bool fatto = false;
  if (anteprima)
    fatto = AnteprimaDocumento(doc, modulo, 2, true);
  else
    fatto = StampaConModulo(doc, modulo, false, pdf, 2, false, true, pdf ? nullptr : &stampante);
  // Recorded only after success, a preview included; this is the value ApriRicevuta returns.
  if (fatto) NumeroStampato = SpinEdit1->value();
  return fatto;
}

void TFormRicevuta::BitBtn8Click() {
  // Number 12 of 2007 gives "Buono 12-07". It is set first because the preview opens inside
  // Stampa.
  NomeImmagineAnteprima =
      QStringLiteral("Buono ") + QString::number(SpinEdit1->value()) + QLatin1Char('-') +
      QStringLiteral("%1").arg(DateTimePicker1->date().year() % 100, 2, 10, QLatin1Char('0'));
  // The request flag is read after Stampa has returned, so the layout editor opens once the
  // preview is over and not on top of it.
  if (Stampa(true, false) && RichiestaModificaModulo) ModificaModulo();
}

void TFormRicevuta::ModificaModulo() {
  // The layout of the type the receipt prints as, whatever document the editor holds.
  const Documento doc = DocumentoRicevuta(Dati());
  // The name goes as typed, without ModuloConEstensione, because the editor receives the extension
  // as an argument of its own.
  ApriEditorModulo(Edit7->text(), QStringLiteral("Pdp"), 0, false, doc.Tipo, doc.Bollettario);
}

// The proposed name is built from the number, padded to two digits, and the first payer line, as
// in "Ric N 07 " followed by that line. An empty answer ends the command with nothing written.
void TFormRicevuta::BitBtn_PdfClick() {
  const QString nome =
      ChiediNomePdf(QStringLiteral("Ric N ") +
                    QStringLiteral("%1").arg(SpinEdit1->value(), 2, 10, QLatin1Char('0')) +
                    QLatin1Char(' ') + Edit2->text());
  if (nome.isEmpty()) return;
  // Stampa has no path parameter, so the destination must be in this global before the call.
  NomeFilePdfStampa = nome;
  if (!Stampa(false, true)) return;
  UltimoFileCreato = nome;
  MostraFileCreato();
}

// Stores the number shown itself, not the one after it: with 25 confirmed, the next receipt opened
// for that year shows 25 and leaves 26 in the counter. The year is that of the date now in the
// window, which may differ from the one it was opened with. If the write fails the button stays
// visible for another try.
void TFormRicevuta::SpeedButton1Click() {
  const int anno = DateTimePicker1->date().year();
  if (!Conferma(QStringLiteral("Confermi aggiornamento numero progressivo relativo all'anno ") +
                QString::number(anno) + u'?'))
    return;
  if (AggiornaNumeroRicevuta(anno, SpinEdit1->value())) SpeedButton1->setVisible(false);
}

int ApriRicevuta(int tipo, RecArchivio* archivio, int giorno, int mese, int anno,
                 const QString& causale, double somma) {
  // The receipt is drawn from a document of its own: the caller's current document (header,
  // type, year and rows) is never touched.
  TFormRicevuta finestra(nullptr);
  finestra.TipoDoc = tipo;
  int numero = 0;
  // The number is taken on opening, so closing the window without printing still uses it up unless
  // the counter is set back with the update button. The result is not tested: a refusal leaves 0,
  // which Stampa will not print, and a failed write still gives a number to show.
  RiservaNumeroRicevuta(anno, numero);
  finestra.SpinEdit1->setValue(numero);
  finestra.SpeedButton1->setVisible(false);
  finestra.DateTimePicker1->setDate(QDate(anno, mese, giorno));
  const std::array<QString, 4> ricevoDa = RicevoDaElemento(archivio);
  finestra.Edit2->setText(ricevoDa[0]);
  finestra.Edit3->setText(ricevoDa[1]);
  finestra.Edit4->setText(ricevoDa[2]);
  finestra.Edit5->setText(ricevoDa[3]);
  finestra.Edit7->setText(RicevutaModulo);
  finestra.Edit1->setText(ImportoStd(somma));
  // Fills the sum in words, which setText on Edit1 alone would leave empty.
  finestra.AggiornaSomma();
  finestra.Memo1->setPlainText(causale);
  finestra.setWindowTitle(PrefissoFinestre + finestra.windowTitle());
  finestra.Memo1->setFocus();
  platform::MostraModale(finestra);
  // Runs however the window was closed, so the module is remembered even when nothing was printed.
  RicevutaModulo = finestra.Edit7->text();
  return finestra.NumeroStampato;
}

}  // namespace qo
