/*
 * Runs the EURITMO export of one document, from the request to the call that writes the message.
 * The entries at the end set the global message kind, and for an export the supplier code, before
 * ApriEsportazioneEuritmo builds the window, loads the sender data and fills the document page.
 * The controls are then the working copy until Leggi collects them. The mode decides which pages
 * appear and whether closing leads to an export; a silent run builds the window without showing
 * it. The message kind, fixed at construction, picks the visible grid and the help page.
 */
#include "exchange/edi/edi_sender_window.h"

#include "document_output/filconad_settings.h"
#include "documents/store/document.h"
#include "documents/store/document_numbering.h"
#include "documents/store/texts/header_texts.h"
#include "documents/types/document_type_parameters.h"
#include "exchange/edi/euritmo_writer.h"
#include "foundation/files/file_names.h"
#include "foundation/files/paths.h"
#include "foundation/settings/multi_user_settings.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/number_format.h"
#include "foundation/windows/help/manual_viewer.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "platform/rtf_codec.h"
#include "platform/window_helpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>

namespace qo {

using platform::CreaControllo;

namespace {

// Both arrays are indexed by message kind, so their order must stay that of TipoMessaggio.
const char* const edisfNomiGriglie[3] = {"JvSg_Invoic", "JvSg_Desadv", "JvSg_Orders"};
const char* const edisfTitoliGriglie[3] = {"INVOIC   (Fatture)", "DESADV   (DdT)",
                                           "ORDERS   (Ordini)"};

// Pads with zeros to a fixed width: DGG 5, DMM 3 and DAA 2024 give 05/03/2024.
QString EdisfData(const Rec_TestFatt2v& t) {
  return QStringLiteral("%1/%2/%3")
      .arg(t.DGG, 2, 10, QLatin1Char('0'))
      .arg(t.DMM, 2, 10, QLatin1Char('0'))
      .arg(t.DAA, 4, 10, QLatin1Char('0'));
}

}  // namespace

// A kind outside 0..2 becomes 0 (INVOIC), because tipo_ indexes the arrays of three used here and
// in the other methods. The constructor only builds controls; Carica, RiempiDocumento and
// PreparaModo fill and arrange them afterwards.
TFormExpEDI::TFormExpEDI(int modo, int tipoMessaggio, QWidget* genitore)
    : FinestraModale(genitore, "TFormExpEDI",
                     QStringLiteral("Esportazione dei dati del documento in formato Euritmo")),
      modo_(modo),
      tipo_(tipoMessaggio < 0 || tipoMessaggio > 2 ? 0 : tipoMessaggio) {
  MantieniGeometria();
  PageControl1 = CreaControllo<QTabWidget>(this, "PageControl1");

  // Document page.
  TabSheet1 = CreaControllo<QWidget>(PageControl1, "TabSheet1");
  static const char* const tipi[3] = {"INVOIC", "DESADV", "ORDERS"};
  Label1 = CreaControllo<QLabel>(
      TabSheet1, "Label1",
      QStringLiteral("Esportazione in formato Euritmo-") + QString::fromLatin1(tipi[tipo_]));
  auto* gruppoDoc =
      CreaControllo<QGroupBox>(TabSheet1, "GroupBoxDoc", QStringLiteral(" documento ... "));
  Edit_NumDoc = CreaControllo<QLineEdit>(gruppoDoc, "Edit_NumDoc");
  Edit_DataDoc = CreaControllo<QLineEdit>(gruppoDoc, "Edit_DataDoc");
  Edit_IntDoc = CreaControllo<QLineEdit>(gruppoDoc, "Edit_IntDoc");
  Edit_DmeDoc = CreaControllo<QLineEdit>(gruppoDoc, "Edit_DmeDoc");
  for (QLineEdit* e : {Edit_NumDoc, Edit_DataDoc, Edit_IntDoc, Edit_DmeDoc}) e->setReadOnly(true);
  gruppoDoc->setLayout(
      platform::LayoutModulo({{new QLabel(QStringLiteral("Numero")), Edit_NumDoc},
                              {new QLabel(QStringLiteral("del")), Edit_DataDoc},
                              {new QLabel(QStringLiteral("Intestato a ")), Edit_IntDoc},
                              {new QLabel(QStringLiteral("Dest. Merce")), Edit_DmeDoc}}));
  Edit_nf_EDI = CreaControllo<QLineEdit>(TabSheet1, "Edit_nf_EDI");
  Edit_DirEDI = CreaControllo<QLineEdit>(TabSheet1, "Edit_DirEDI");
  Edit_nf_EDI->setReadOnly(true);
  Edit_DirEDI->setReadOnly(true);
  platform::LayoutFinestra(
      TabSheet1,
      {Label1, gruppoDoc,
       platform::LayoutModulo(
           {{new QLabel(QStringLiteral("Verrà creato il seguente file EDI ")), Edit_nf_EDI},
            {new QLabel(QStringLiteral("nella cartella")), Edit_DirEDI}}),
       platform::Elastico{}});

  // Sender page: the edit boxes from the table of the sender data.
  TabSheet3 = CreaControllo<QWidget>(PageControl1, "TabSheet3");
  GroupBox1 = CreaControllo<QGroupBox>(TabSheet3, "GroupBox1");
  auto* modulo = new QGridLayout;
  ComboBox_Edi_Mitt_2 = CreaControllo<QComboBox>(GroupBox1, "ComboBox_Edi_Mitt_2");
  // The item positions are what Mitt_EDI.dat stores and what QualificatoreMittenteEdi translates,
  // so items may not be inserted or reordered here alone.
  ComboBox_Edi_Mitt_2->addItems({QStringLiteral("ZZ  = se Partita IVA"),
                                 QStringLiteral("EN  = se Cod. EAN/UC"),
                                 QStringLiteral("14  = se Cod. EAN/UC")});
  ComboBox_Edi_CodNad = CreaControllo<QComboBox>(GroupBox1, "ComboBox_Edi_CodNad");
  // Here too the position is the stored value: item 1, the initial QualificatoreCodNad, is VA.
  ComboBox_Edi_CodNad->addItems({QStringLiteral("14 = Codice EAN/UCC "),
                                 QStringLiteral("VA = Partita IVA "),
                                 QStringLiteral("91 = Codice assegnato dal venditore "),
                                 QStringLiteral("92 = Codice assegnato dal compratore "),
                                 QStringLiteral("ZZ = Codice definito di comune accordo")});
  int riga = 0;
  const auto& campi = CampiMittenteEdi();
  // The qualifier box takes a row of its own after the first field, so rows and table indexes
  // drift apart: field 0 is on row 0, the box on row 1, field 1 on row 2 and field 18 on row 19.
  // That leaves row 20 for ComboBox_Edi_CodNad.
  for (std::size_t i = 0; i < campi.size(); ++i) {
    EditMittente[i] = CreaControllo<QLineEdit>(GroupBox1, campi[i].nome);
    modulo->addWidget(new QLabel(QString::fromUtf8(campi[i].etichetta)), riga, 0);
    modulo->addWidget(EditMittente[i], riga, 1);
    ++riga;
    if (i == 0) {
      modulo->addWidget(new QLabel(QStringLiteral("Qualificatore/tipo dell’identificativo EDI") +
                                   QStringLiteral(" - Record BGM")),
                        riga, 0);
      modulo->addWidget(ComboBox_Edi_Mitt_2, riga++, 1);
    }
  }
  modulo->addWidget(new QLabel(QStringLiteral("Qualificatore/tipo dell’identificativo EDI") +
                               QStringLiteral(" - Record NAD")),
                    riga, 0);
  modulo->addWidget(ComboBox_Edi_CodNad, riga, 1);
  modulo->setVerticalSpacing(2);
  GroupBox1->setLayout(modulo);
  CheckBox1 = CreaControllo<QCheckBox>(TabSheet3, "CheckBox1",
                                       QStringLiteral("Consenti Modifica dei dati"));
  BitBtn_Salva1 =
      CreaControllo<QPushButton>(TabSheet3, "BitBtn_Salva1", QStringLiteral("Salva Parametri"));
  LayoutPaginaScorrevole(
      TabSheet3,
      platform::LayoutColonna(
          {GroupBox1, platform::LayoutRiga({CheckBox1, platform::Elastico{}, BitBtn_Salva1})}));

  // Correspondence page.
  TabSheet4 = CreaControllo<QWidget>(PageControl1, "TabSheet4");
  GroupBoxGriglie = CreaControllo<QGroupBox>(
      TabSheet4, "GroupBoxGriglie",
      QStringLiteral("Corrispondenza fra i dati richiesti per l’esportazione e i Dati "
                     "Aggiuntivi della testata del documento"));
  PageControlGriglie = CreaControllo<QTabWidget>(GroupBoxGriglie, "PageControlGriglie");
  for (int t = 0; t < 3; ++t) {
    // Column 0 shows the EDI datum, column 1 the number of the additional datum that holds it,
    // column 2 the label of that additional datum. Row 0 is not used for data: the loops of this
    // class start at row 1, so row r belongs to datum r.
    Griglie[t] = new platform::Griglia(PageControlGriglie, edisfNomiGriglie[t], 3, 101, 1, 0);
    Griglie[t]->ImpostaModifica(true);
    Griglie[t]->ImpostaLarghezzaColonna(0, 260);
    Griglie[t]->ImpostaLarghezzaColonna(1, 60);
    Griglie[t]->ImpostaLarghezzaColonna(2, 300);
    PageControlGriglie->addTab(Griglie[t], QString::fromLatin1(edisfTitoliGriglie[t]));
  }
  GroupBoxGriglie->setLayout(platform::LayoutColonna({PageControlGriglie}));
  CheckBox2 = CreaControllo<QCheckBox>(TabSheet4, "CheckBox2",
                                       QStringLiteral("Consenti Modifica dei dati"));
  BitBtn_Salva2 =
      CreaControllo<QPushButton>(TabSheet4, "BitBtn_Salva2", QStringLiteral("Salva Parametri"));
  BitBtn_Ripr =
      CreaControllo<QPushButton>(TabSheet4, "BitBtn_Ripr", QStringLiteral("Ripristina Parametri"));
  platform::LayoutFinestra(TabSheet4,
                           {GroupBoxGriglie, platform::LayoutRiga({CheckBox2, platform::Elastico{},
                                                                   BitBtn_Ripr, BitBtn_Salva2})});

  // Help page.
  TabSheet2 = CreaControllo<QWidget>(PageControl1, "TabSheet2");
  RichEdit1 = CreaControllo<QTextEdit>(TabSheet2, "RichEdit1");
  RichEdit1->setReadOnly(true);
  RichEdit1->setPlainText(QStringLiteral("Manuale Programma non trovato."));
  // A QTextEdit receives its mouse events on the viewport, so a filter on RichEdit1 itself would
  // not see the double click.
  RichEdit1->viewport()->installEventFilter(this);
  platform::LayoutFinestra(TabSheet2, {RichEdit1});

  PageControl1->addTab(TabSheet1, QStringLiteral("Creazione file EDI "));
  PageControl1->addTab(TabSheet3, QStringLiteral("Dati Mittente"));
  PageControl1->addTab(TabSheet4, QStringLiteral("Dati Aggiuntivi Testata"));
  PageControl1->addTab(TabSheet2, QStringLiteral("Help"));

  BitBtn_Exp = CreaControllo<QPushButton>(this, "BitBtn_Exp", QStringLiteral("Esporta"));
  BitBtn2 = CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("Annulla"));
  platform::LayoutFinestra(this, {PageControl1, platform::RigaPulsanti({BitBtn_Exp, BitBtn2})});
  resize(900, 640);

  connect(BitBtn_Exp, &QPushButton::clicked, this, &TFormExpEDI::BitBtn_ExpClick);
  connect(BitBtn2, &QPushButton::clicked, this, &TFormExpEDI::BitBtn2Click);
  connect(BitBtn_Salva1, &QPushButton::clicked, this, &TFormExpEDI::BitBtn_Salva1Click);
  // Both save buttons share one slot, since either one stores the sender data and the grids
  // together.
  connect(BitBtn_Salva2, &QPushButton::clicked, this, &TFormExpEDI::BitBtn_Salva1Click);
  connect(CheckBox1, &QCheckBox::toggled, this, &TFormExpEDI::CheckBox1Click);
  connect(CheckBox2, &QCheckBox::toggled, this, &TFormExpEDI::CheckBox1Click);
  connect(BitBtn_Ripr, &QPushButton::clicked, this, &TFormExpEDI::BitBtn_RiprClick);
  // The help text is loaded when its page is first opened, not when the window is built.
  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int) {
    if (PageControl1->currentWidget() == TabSheet2) TabSheet2Show();
  });
  // Neither box is checked yet and no toggled signal has come, so this call sets the starting
  // state: both groups disabled, their buttons hidden.
  CheckBox1Click();
}

// Replaces the whole content of the controls. The labels in columns 0 and 2 are not part of the
// data; AggiornaGriglia derives them once column 1 is filled.
void TFormExpEDI::Carica(const FileMittenteEdiDati& dati) {
  const auto& campi = CampiMittenteEdi();
  for (std::size_t i = 0; i < campi.size(); ++i)
    EditMittente[i]->setText(dati.mittente.*(campi[i].campo));
  // An index the box does not have selects nothing. A stored 7 becomes -1, which Leggi returns as
  // it is and the qualifier functions turn into their default text.
  const auto indice = [](QComboBox* c, int i) {
    c->setCurrentIndex(i >= 0 && i < c->count() ? i : -1);
  };
  indice(ComboBox_Edi_Mitt_2, dati.mittente.QualificatoreMittente);
  indice(ComboBox_Edi_CodNad, dati.mittente.QualificatoreCodNad);
  for (int t = 0; t < 3; ++t) {
    platform::Griglia* g = Griglie[t];
    // Ten values give 110 rows, an empty list the minimum of 101. At the 9899 values the loader
    // accepts, the sum is exactly 9999, so none of them falls off the grid.
    g->setRowCount(std::clamp(static_cast<int>(dati.griglie[t].size()) + 100, 101, 9999));
    // Old cells are blanked first, because a shorter list would otherwise leave numbers of the
    // previous load below it.
    for (int r = 1; r < g->rowCount(); ++r)
      for (int c = 0; c < 3; ++c) g->ImpostaCella(c, r, QString());
    for (int i = 0; i < dati.griglie[t].size(); ++i)
      g->ImpostaCella(1, i + 1, dati.griglie[t].at(i));
    AggiornaGriglia(t);
  }
}

// Column 0 decides which rows count, so AggiornaGriglia must have filled the labels before; a
// number typed beyond the last datum of the kind is left out.
std::array<QStringList, 3> TFormExpEDI::ValoriGriglie() const {
  std::array<QStringList, 3> v;
  for (int t = 0; t < 3; ++t) {
    Griglie[t]->ConcludiModifica();
    // A labelled row with no number still adds an empty item. If row 3 is blank, item 2 is empty
    // and row 4 stays item 3; skipping it would shift the later data.
    for (int r = 1; r < Griglie[t]->rowCount(); ++r)
      if (!Griglie[t]->Cella(0, r).trimmed().isEmpty()) v[t] << Griglie[t]->Cella(1, r).trimmed();
  }
  return v;
}

// Reads all three grids, including the two whose tabs PreparaModo hides, so a save keeps the lists
// of the other kinds.
FileMittenteEdiDati TFormExpEDI::Leggi() const {
  FileMittenteEdiDati d;
  const auto& campi = CampiMittenteEdi();
  for (std::size_t i = 0; i < campi.size(); ++i)
    d.mittente.*(campi[i].campo) = EditMittente[i]->text().trimmed();
  d.mittente.QualificatoreMittente = ComboBox_Edi_Mitt_2->currentIndex();
  d.mittente.QualificatoreCodNad = ComboBox_Edi_CodNad->currentIndex();
  d.griglie = ValoriGriglie();
  // Marks the grids as real content, as after reading a file with a version line.
  d.versioneLetta = true;
  return d;
}

// Rebuilds the labels from column 1 and removes the numbers that cannot be used. It works on all
// rows, so it also clears labels left beside a deleted number.
void TFormExpEDI::AggiornaGriglia(int t) {
  platform::Griglia* g = Griglie[t];
  g->ConcludiModifica();
  bool errore = false;
  for (int r = 1; r < g->rowCount(); ++r) {
    const QString testo = g->Cella(1, r).trimmed();
    bool errato = false;
    const int n = ConvertiInteroFlag(testo, errato);
    if (errato) errore = true;
    // The range guards the index into NomeDatoAggiuntivo. Unreadable text converts to 0 and is
    // cleared with the numbers out of range; a plain 40 is cleared as well, but only a failed
    // conversion sets errore.
    if (n >= 1 && n <= 33) {
      g->ImpostaCella(2, r, NomeDatoAggiuntivo[n]);
    } else {
      g->ImpostaCella(1, r, QString());
      g->ImpostaCella(2, r, QString());
    }
    g->ImpostaCella(0, r, NomeDatoAggEdi(t, r));
  }
  // Reported once after the loop, so several bad cells do not raise several messages.
  SegnalaDatiErrati(errore, QStringLiteral("Numero Dato Aggiuntivo"));
}

// For display only: the export works from the document itself, not from these boxes.
void TFormExpEDI::RiempiDocumento(const Documento& doc) {
  const Rec_TestFatt2v& t = doc.Testata.REC;
  Edit_NumDoc->setText(NumeroDocStampa(t));
  Edit_DataDoc->setText(EdisfData(t));
  Edit_IntDoc->setText(NomeIntestatarioDoc(t));
  Edit_DmeDoc->setText(t.DestMercNom.trimmed() + u' ' + t.DestMercInd.trimmed() + u' ' +
                       t.DestMercCit.trimmed());
  // NomeFileEuritmo is called with the globals the entry has set, so these must be in place before
  // the page is filled.
  const QString percorso = NomeFileEuritmo(doc, tipo_);
  Edit_nf_EDI->setText(QFileInfo(percorso).fileName());
  Edit_DirEDI->setText(CartellaUscitaDocumenti());
}

// Must follow Carica, because the choice of the first page depends on the sender data already in
// the controls. A silent run does not call it.
void TFormExpEDI::PreparaModo() {
  const bool esporta = modo_ == EsportaConFinestra;
  PageControl1->setTabVisible(PageControl1->indexOf(TabSheet1), esporta);
  BitBtn_Exp->setVisible(esporta);
  bool soloMittente = modo_ == SoloDatiMittente;
  if (esporta) {
    setWindowTitle(PrefissoFinestre +
                   QStringLiteral("Esportazione dei dati del documento in formato Euritmo"));
    BitBtn2->setText(QStringLiteral("Annulla"));
    const FileMittenteEdiDati d = Leggi();
    // The identifier and the company name are the two fields required to start on the document
    // page. With either one blank the user is sent to the sender page.
    if (!d.mittente.Edit_Edi_Mitt_1.isEmpty() && !d.mittente.Edit_RAGSOCF.isEmpty()) {
      PageControl1->setCurrentWidget(TabSheet1);
    } else {
      Avvisa(QStringLiteral("Inserire i dati relativi al Mittente e salvare"));
      // Only this local flag changes: modo_ stays EsportaConFinestra, so the Esporta button
      // remains and saving does not close the window.
      soloMittente = true;
    }
  } else {
    setWindowTitle(PrefissoFinestre +
                   QStringLiteral("Dati del Mittente utilizzati per il formato Euritmo"));
    BitBtn2->setText(QStringLiteral("Chiudi"));
  }
  if (soloMittente) {
    // Checking the boxes fires toggled, and CheckBox1Click then enables the groups and shows the
    // save buttons. In export mode it also means that ApriEsportazioneEuritmo saves the controls
    // before writing.
    CheckBox1->setChecked(true);
    CheckBox2->setChecked(true);
    PageControl1->setCurrentWidget(TabSheet3);
  }
  // Hides the tabs of the other kinds without touching their values.
  for (int t = 0; t < 3; ++t) PageControlGriglie->setTabVisible(t, t == tipo_);
  PageControlGriglie->setCurrentIndex(tipo_);
}

// The flag is what ApriEsportazioneEuritmo tests once the window has closed; the dialog result is
// not looked at. Closing by other means leaves it at its initial false.
void TFormExpEDI::BitBtn_ExpClick() {
  EsportazioneConfermata = true;
  accept();
}

void TFormExpEDI::BitBtn2Click() {
  EsportazioneConfermata = false;
  reject();
}

// Both saves are attempted even if the first fails, as they go to different places: the company's
// file and the shared settings.
void TFormExpEDI::BitBtn_Salva1Click() {
  const FileMittenteEdiDati d = Leggi();
  const bool ok = SalvaMittenteEdi(PercorsoMittenteEdi(), d);
  const bool okListe = SalvaCorrispondenzeEdi(d.griglie);
  // In the sender-only mode a complete save ends the work. With a failure, or in export mode, the
  // window stays open so the user can retry or go on to export.
  if (ok && okListe && modo_ == SoloDatiMittente) reject();
}

// Serves both check boxes by setting the state of both pages each time, so it can be called at any
// moment and gives the same result when repeated.
void TFormExpEDI::CheckBox1Click() {
  GroupBox1->setEnabled(CheckBox1->isChecked());
  BitBtn_Salva1->setVisible(CheckBox1->isChecked());
  GroupBoxGriglie->setEnabled(CheckBox2->isChecked());
  BitBtn_Salva2->setVisible(CheckBox2->isChecked());
  BitBtn_Ripr->setVisible(CheckBox2->isChecked());
}

// Restores only the grid of the current kind and only on screen; the stored lists change when the
// user saves. Column 1 is emptied first so that no extra number survives below the defaults.
void TFormExpEDI::BitBtn_RiprClick() {
  platform::Griglia* g = Griglie[tipo_];
  for (int r = 1; r < g->rowCount(); ++r) g->ImpostaCella(1, r, QString());
  const QStringList d = CorrispondenzeDefaultEdi(tipo_);
  for (int i = 0; i < d.size(); ++i) g->ImpostaCella(1, i + 1, d.at(i));
  AggiornaGriglia(tipo_);
}

// tipo_ does not change after construction, so the early return makes this a single load until
// RichEdit1DblClick resets paginaAiuto_.
void TFormExpEDI::TabSheet2Show() {
  if (paginaAiuto_ == tipo_) return;
  // Set before loading, so a missing file is not looked for again at each visit to the page.
  paginaAiuto_ = tipo_;
  // The help number is 100 for INVOIC, 101 for DESADV and 102 for ORDERS.
  const QString file = PercorsoHelpRtf(QStringLiteral("FormExpEDI"), 100 + tipo_);
  if (platform::EsisteFile(file) && platform::CaricaFileRtf(file, *RichEdit1->document())) {
    FileInfoCorrente = file;
  } else {
    FileInfoCorrente.clear();
  }
}

// Returning true consumes the double click, so the text box does not also select a word.
bool TFormExpEDI::eventFilter(QObject* oggetto, QEvent* evento) {
  if (oggetto == RichEdit1->viewport() && evento->type() == QEvent::MouseButtonDblClick) {
    RichEdit1DblClick();
    return true;
  }
  return FinestraModale::eventFilter(oggetto, evento);
}

// Setting paginaAiuto_ to -1 defeats the early return in TabSheet2Show, so the help file is read
// again after ApriManualeCorrente.
void TFormExpEDI::RichEdit1DblClick() {
  ApriManualeCorrente();
  paginaAiuto_ = -1;
  TabSheet2Show();
}

// TipoMessaggioEdi must be set before the call, since both the window and the writer take the kind
// from it. The result is that of ScriviMessaggioEuritmo, or false if the run stops earlier.
bool ApriEsportazioneEuritmo(const Documento& doc, int modo) {
  ModoEsportazioneEdi = modo;
  // The charge labels and the correspondence lists are read once for the window.
  LoadMulti();
  TFormExpEDI finestra(modo, TipoMessaggioEdi);
  finestra.Carica(CaricaMittenteEdi(PercorsoMittenteEdi()));
  finestra.RiempiDocumento(doc);
  if (modo == EsportaSilenziosa) {
    finestra.EsportazioneConfermata = true;
  } else {
    finestra.PreparaModo();
    platform::MostraModale(finestra);
    // The sender-only mode ends here whatever the user did, as does an export that was not
    // confirmed.
    if (modo != EsportaConFinestra || !finestra.EsportazioneConfermata) return false;
    // ScriviMessaggioEuritmo receives only the document and the kind, not the controls, so edits
    // are stored first. With both boxes unchecked the groups were disabled and there is nothing
    // new to store. A failed write of the file stops the export.
    if (finestra.CheckBox1->isChecked() || finestra.CheckBox2->isChecked()) {
      const FileMittenteEdiDati d = finestra.Leggi();
      if (!SalvaMittenteEdi(PercorsoMittenteEdi(), d)) return false;
      SalvaCorrispondenzeEdi(d.griglie);
    }
  }
  return ScriviMessaggioEuritmo(doc, TipoMessaggioEdi);
}

// The empty document only satisfies the common entry; its result is dropped because this mode does
// not export.
bool DatiMittenteEuritmo() {
  TipoMessaggioEdi = MessaggioInvoic;
  // The sender data only: the document page stays hidden and nothing is written.
  ApriEsportazioneEuritmo(Documento{}, SoloDatiMittente);
  return false;
}

bool EsportaFatturaEuritmo(const Documento& doc, const QString& codiceFornitore) {
  TipoMessaggioEdi = MessaggioInvoic;
  CodiceFornitoreEdi = codiceFornitore;
  return ApriEsportazioneEuritmo(doc, EsportaConFinestra);
}

// TipoMessaggioEdi and CodiceFornitoreEdi keep the values set here after the return; only
// TipoTracciatoFilconad is put back.
bool EsportaDocumentoEuritmo(const Documento& doc, bool silenzioso, int tipoMessaggio) {
  TipoMessaggioEdi = tipoMessaggio;
  const QString codice = PiuCodiciFornitoreOk ? doc.Testata.REC.RISPOSTE3[28] : CodiceFornitoreGdo;
  CodiceFornitoreEdi = PrimoCampo(codice);
  const int tracciato = TipoTracciatoFilconad;
  // Changed just for the duration of the export and restored below whether it succeeded or not, so
  // a batch does not alter the setting for other users of the global.
  TipoTracciatoFilconad = 9;
  const bool esito =
      ApriEsportazioneEuritmo(doc, silenzioso ? EsportaSilenziosa : EsportaConFinestra);
  TipoTracciatoFilconad = tracciato;
  return esito;
}

}  // namespace qo
