/*
 * Lets the user import exchange-system data from a file downloaded from the portal into a private
 * copy of the summary. The constructor builds the controls, copies and shows the summary, then
 * loads the stored parameters into the controls. The import button turns the controls into engine
 * options, has the chosen file read against elenco_, redraws the grid and shows the results. Only
 * after a file has been read does it report the outcome, deal with the file and display the error
 * text. elenco_ lives as long as the window, so a second import starts from the cells the first
 * one left.
 */
#include "einvoice/import/sdi_portal_window.h"

#include "foundation/files/file_names.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/neighbour_services.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/help/help_window.h"
#include "foundation/windows/help/manual_viewer.h"
#include "foundation/windows/messages/messages.h"
#include "platform/external_programs.h"
#include "platform/file_io.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QUrl>

namespace qo {

const char* const IndirizzoPortaleDatiSdi = "https://ivaservizi.agenziaentrate.gov.it/portale/";

namespace {

// Shared by the label and the folder chooser, so both show the same words; the static is built at
// the first call and its reference stays valid.
const QString& SdiFinestraEtichettaCartella() {
  static const QString t =
      QStringLiteral("Cartella da dove importare i dati  (spazio indica la cartella di scambio)");
  return t;
}

// Opens the manual page, then loads the help page again, after a double click on the help.
class SdiFinestraDoppioClickHelp : public QObject {
 public:
  // genitore owns the filter through Qt's parent link, so an action capturing the window is
  // destroyed together with it.
  SdiFinestraDoppioClickHelp(QObject* genitore, std::function<void()> azione)
      : QObject(genitore), azione_(std::move(azione)) {}
  // The base filter returns false, so the help text still receives the double click after the
  // action has run.
  bool eventFilter(QObject* oggetto, QEvent* evento) override {
    if (evento->type() == QEvent::MouseButtonDblClick) azione_();
    return QObject::eventFilter(oggetto, evento);
  }

 private:
  std::function<void()> azione_;
};

}  // namespace

// CreaControlli must come first, because the later steps write into the controls; the parameters
// are applied after the signals are connected.
TFormDati_Sdi::TFormDati_Sdi(const QList<QStringList>& riepilogo, int tipoDocumento,
                             QWidget* parent)
    : FinestraModale(parent, "TFormDati_Sdi", QString()), tipoDocumento_(tipoDocumento) {
  CreaControlli();
  QString caption;
  PrefissoCaption(QStringLiteral("Leggi e Importa i dati scaricati dal Sistema di Interscambio"),
                  caption);
  setWindowTitle(caption);
  elenco_ = CopiaElencoRiepilogo(riepilogo);
  elenco_.tipoDocumento = tipoDocumento;
  MostraElenco();
  const ParametriDatiSdi p = CaricaParametriDatiSdi();
  // Kept apart from the controls, which have no place for it; DatiFinestra puts it back so that
  // saving the parameters does not lose the count.
  contatoreHelp_ = p.contatoreHelp;
  ImpostaDatiFinestra(p);
  // Ticking a box emits toggled only when its state changes, so this call makes the visibility
  // follow the loaded values in either case.
  ApplicaVisibilita();
  // The first four openings show the help page first.
  if (contatoreHelp_ < 4) {
    ++contatoreHelp_;
    // The raised count goes to the global as well as the member: a loaded 3 becomes 4 and still
    // shows the help, a loaded 4 opens on the parameters.
    DatiSdiOpzione = contatoreHelp_;
    CaricaHelp();
    PageControl1->setCurrentWidget(TabHelp);
  } else {
    PageControl1->setCurrentWidget(TabParametri);
  }
}

// Signals are connected at the end, once the controls their handlers use exist: a toggle of
// CheckBox_AggPrec at once reaches CheckBox_ContrPrec.
void TFormDati_Sdi::CreaControlli() {
  using platform::CreaControllo;
  PageControl1 = CreaControllo<QTabWidget>(this, "PageControl1");
  TabParametri = CreaControllo<QWidget>(PageControl1, "TabParametri");
  TabDati = CreaControllo<QWidget>(PageControl1, "TabDati");
  TabRisultati = CreaControllo<QWidget>(PageControl1, "TabRisultati");
  TabHelp = CreaControllo<QWidget>(PageControl1, "TabHelp");
  PageControl1->addTab(TabParametri, QStringLiteral("Parametri"));
  PageControl1->addTab(TabDati, QStringLiteral("Dati"));
  PageControl1->addTab(TabRisultati, QStringLiteral("Risultati"));
  PageControl1->addTab(TabHelp, QStringLiteral("Help"));

  CheckBox_AggPrec =
      CreaControllo<QCheckBox>(TabParametri, "CheckBox_AggPrec",
                               QStringLiteral("Aggiorna anche i Dati SdI importati in precedenza"));
  CheckBox_ContrPrec =
      CreaControllo<QCheckBox>(TabParametri, "CheckBox_ContrPrec",
                               QStringLiteral("Controlla i Dati SdI importati in precedenza"));
  CheckBox_Incongruenze = CreaControllo<QCheckBox>(
      TabParametri, "CheckBox_Incongruenze", QStringLiteral("Controlla eventuali incongruenze"));
  // An entry's position is the value of dopo, both stored and passed to the engine (0 to 3), so
  // reordering the entries would change the meaning of saved parameters.
  RadioGroup3 = new platform::GruppoRadio(
      TabParametri, "RadioGroup3",
      QString::fromUtf8(" Operazioni da fare sul file dopo l’importazione "),
      {QStringLiteral("Nessuna"), QStringLiteral("Cancellare il file "),
       QStringLiteral("Chiedi prima conferma se cancellare"),
       QStringLiteral("Spostare il file nella cartella dello storico")});
  Label_Cartella =
      CreaControllo<QLabel>(TabParametri, "Label_Cartella", SdiFinestraEtichettaCartella());
  Edit2 = CreaControllo<QLineEdit>(TabParametri, "Edit2");
  Button2 = CreaControllo<QPushButton>(TabParametri, "Button2", QStringLiteral("..."));
  JvXPButton5 = CreaControllo<QPushButton>(TabParametri, "JvXPButton5",
                                           QStringLiteral("Riporta il percorso di Default"));
  BitBtn1 = CreaControllo<QPushButton>(TabParametri, "BitBtn1", QStringLiteral("Leggi e Importa"));
  Button_SavPar =
      CreaControllo<QPushButton>(TabParametri, "Button_SavPar", QStringLiteral("Salva Parametri"));
  Button_AE =
      CreaControllo<QPushButton>(TabParametri, "Button_AE", QStringLiteral("Sito Agenzia Entrate"));
  Button_AE->setToolTip(QString::fromUtf8(
      "Carica la pagina del sito dell’Agenzia delle Entrate da dove scaricare i dati del SdI"));
  platform::LayoutFinestra(
      TabParametri,
      {CheckBox_AggPrec, CheckBox_ContrPrec, CheckBox_Incongruenze, RadioGroup3, Label_Cartella,
       platform::LayoutRiga({Edit2, Button2}), platform::RigaPulsanti({JvXPButton5}),
       platform::RigaPulsanti({BitBtn1, Button_SavPar, Button_AE})});

  JvSg = platform::CreaGriglia(TabDati, "JvSg", 1, 1, 0);
  platform::LayoutFinestra(TabDati, {JvSg});
  Memo_Risultati = CreaControllo<QPlainTextEdit>(TabRisultati, "Memo_Risultati");
  Memo_Risultati->setReadOnly(true);
  platform::LayoutFinestra(TabRisultati, {Memo_Risultati});
  RichEdit_Help = CreaControllo<QTextEdit>(TabHelp, "RichEdit_Help");
  RichEdit_Help->setReadOnly(true);
  platform::LayoutFinestra(TabHelp, {RichEdit_Help});
  // Installed on the viewport because a scrolling text view receives its mouse events there, not
  // on the outer widget.
  RichEdit_Help->viewport()->installEventFilter(new SdiFinestraDoppioClickHelp(this, [this] {
    ApriManualeCorrente();
    CaricaHelp();
  }));

  Button_Chiudi = CreaControllo<QPushButton>(this, "Button_Chiudi", QStringLiteral("Chiudi"));
  platform::LayoutFinestra(this, {PageControl1, platform::RigaPulsanti({Button_Chiudi})});
  resize(900, 640);

  connect(BitBtn1, &QPushButton::clicked, this, &TFormDati_Sdi::BitBtn1Click);
  connect(Button_SavPar, &QPushButton::clicked, this, &TFormDati_Sdi::Button_SavParClick);
  connect(Button_AE, &QPushButton::clicked, this, &TFormDati_Sdi::Button_AEClick);
  connect(Button2, &QPushButton::clicked, this, &TFormDati_Sdi::Button2Click);
  connect(JvXPButton5, &QPushButton::clicked, this, &TFormDati_Sdi::JvXPButton5Click);
  connect(CheckBox_AggPrec, &QCheckBox::toggled, this, [this] { ApplicaVisibilita(); });
  connect(Button_Chiudi, &QPushButton::clicked, this, &QDialog::accept);
}

ParametriDatiSdi TFormDati_Sdi::DatiFinestra() const {
  ParametriDatiSdi p;
  p.aggiornaPrec = CheckBox_AggPrec->isChecked();
  p.controllaPrec = CheckBox_ContrPrec->isChecked();
  p.incongruenze = CheckBox_Incongruenze->isChecked();
  // A negative index, with no entry chosen, becomes 0, which leaves the file alone.
  p.dopo = qMax(0, RadioGroup3->ItemIndex());
  p.cartella = Edit2->text();
  p.contatoreHelp = contatoreHelp_;
  return p;
}

// Leaves contatoreHelp aside: the constructor takes it from the loaded parameters itself.
void TFormDati_Sdi::ImpostaDatiFinestra(const ParametriDatiSdi& p) {
  CheckBox_AggPrec->setChecked(p.aggiornaPrec);
  CheckBox_ContrPrec->setChecked(p.controllaPrec);
  CheckBox_Incongruenze->setChecked(p.incongruenze);
  RadioGroup3->ImpostaItemIndex(p.dopo);
  Edit2->setText(p.cartella);
}

// Hiding the box does not untick it, so its choice returns when it is shown again; BitBtn1Click
// therefore tests the visibility too.
void TFormDati_Sdi::ApplicaVisibilita() {
  CheckBox_ContrPrec->setVisible(!CheckBox_AggPrec->isChecked());
}

// An empty text document still counts one block, so the test asks for a real page; one already
// loaded by the constructor is not read again if it has ten blocks or more.
void TFormDati_Sdi::FormShow() {
  if (RichEdit_Help->document()->blockCount() < 10) CaricaHelp();
}

void TFormDati_Sdi::CaricaHelp() {
  CaricaInfoRtf(RichEdit_Help, true, QStringLiteral("TFormDati_Sdi"), 1);
}

// The grid is as wide as the longest row: rows of 5, 7 and 6 fields give 7 columns. An empty list
// still gets one row and one column.
void TFormDati_Sdi::MostraElenco() {
  int colonne = 1;
  for (const QStringList& r : elenco_.righe) colonne = qMax(colonne, int(r.size()));
  JvSg->setColumnCount(colonne);
  JvSg->setRowCount(qMax(1, int(elenco_.righe.size())));
  for (int r = 0; r < elenco_.righe.size(); ++r)
    for (int c = 0; c < elenco_.righe[r].size(); ++c) JvSg->ImpostaCella(c, r, elenco_.righe[r][c]);
  JvSg->resizeColumnsToContents();
}

void TFormDati_Sdi::BitBtn1Click() {
  importato_ = true;
  QString cartella = Edit2->text().trimmed();
  if (cartella.isEmpty()) cartella = DirScambio;
  cartella = RisolviCartellaRelativa(ConvertiPercorsoWindows(cartella));
  const QString file = platform::Porta().ScegliFileDaAprire(
      QStringLiteral("Incollare da..."), cartella, QStringLiteral("Tutti (*.*);;File (*.csv)"));
  if (file.isEmpty()) return;
  OpzioniImportazioneSdi o;
  o.aggiornaPrec = CheckBox_AggPrec->isChecked();
  // isVisible is also false while the window or its tab is not on screen, so a call made without
  // showing the window ignores this tick.
  o.controllaPrec = CheckBox_ContrPrec->isVisible() && CheckBox_ContrPrec->isChecked();
  o.incongruenze = CheckBox_Incongruenze->isChecked();
  o.tipoDocumento = tipoDocumento_;
  StatoImportazioneSdi s;
  s.risultati << QStringLiteral(">>> Inizio importazione Dati SdI <<<") << QString();
  // The engine changes elenco_ in place, hence the grid is filled again below.
  const bool letto = LeggiFileDatiSdi(file, elenco_, o, s);
  s.risultati << QString() << QStringLiteral(">>> Fine importazione Dati SdI <<<");
  Memo_Risultati->setPlainText(s.risultati.join(u'\n'));
  MostraElenco();
  PageControl1->setCurrentWidget(TabRisultati);
  // A file that could not be opened leaves its messages on the results tab, but is neither
  // reported as imported nor deleted or moved.
  if (!letto) return;
  MostraTesto(EsitoImportazioneDatiSdi(s.aggiornati, s.errori));
  GestisciFileDatiSdiImportato(file, qMax(0, RadioGroup3->ItemIndex()), tipoDocumento_);
  if (s.errori > 0) {
    const QString errori = PercorsoFileTmp(QStringLiteral("ErrImpSdi.tmp"));
    QString motivo;
    // The whole results list is written, not just its error lines; if writing fails, the same
    // lines can still be read in the memo.
    if (!platform::SalvaRigheTesto(errori, s.risultati, &motivo)) {
      MostraErrore(QStringLiteral("Non è stato possibile scrivere il file ") + errori +
                   QStringLiteral("\r\n") + motivo);
      return;
    }
    ServiziVicini().VisualizzaTesto(QStringLiteral("Errori importazione Dati SdI"), errori, false,
                                    true);
    // Removed as soon as the viewer call returns, so that call must have finished with the file by
    // then.
    platform::RimuoviFile(errori);
  }
}

void TFormDati_Sdi::Button_SavParClick() {
  MemorizzaParametriDatiSdi(DatiFinestra());
  MostraTesto(QStringLiteral("I parametri sono stati salvati"));
}

void TFormDati_Sdi::Button_AEClick() {
  platform::ApriConProgrammaAssociato(QUrl(QString::fromLatin1(IndirizzoPortaleDatiSdi)));
}

void TFormDati_Sdi::Button2Click() {
  const QString scelta =
      platform::Porta().ScegliCartella(SdiFinestraEtichettaCartella(), Edit2->text().trimmed());
  // A cancelled choice comes back empty and keeps the present folder; a new one is stored only
  // through Button_SavPar.
  if (!scelta.isEmpty()) Edit2->setText(scelta);
}

void TFormDati_Sdi::JvXPButton5Click() {
  // Writes the folder out in full: once saved, this path stays fixed, whereas a blank field takes
  // the value of DirScambio at each import.
  Edit2->setText(DirScambio);
}

}  // namespace qo
