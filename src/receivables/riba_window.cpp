/*
 * Lists the bank receipts due on a set of sales documents, lets the user edit, merge, sort, total
 * and print them, and writes them to a file for the bank. ApriRicevuteBancarie drives one opening:
 * build the window, set the document type, load, run it modally, then store what the next opening
 * needs. The grids hold the working data; handlers copy the detail grid into a TabelleRiBa, hand
 * that to the routines outside the window, and copy the result back. The creditor's bank values
 * and options travel separately as a ProfiloBancaRiBa, read at loading and written at closing.
 */
#include "receivables/riba_window.h"

#include "documents/store/document.h"
#include "documents/store/document_access.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_io.h"
#include "documents/store/document_records.h"
#include "foundation/dates/dates.h"
#include "foundation/files/file_names.h"
#include "foundation/files/logs.h"
#include "foundation/globals.h"
#include "foundation/neighbour_services.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/windows/grids/text_table.h"
#include "foundation/windows/messages/messages.h"
#include "foundation/windows/messages/wait_window.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"
#include "registry/archive/archive_context.h"
#include "registry/tables/file_helpers.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace qo {

namespace {

using platform::CreaControllo;

// The list of documents of the last opening.
QString UltimaListaRiBa;

// Rows the tables get beyond one per document of the list.
constexpr int RigheIniziali = 100;

// Headings of summary columns 0 to 9, UTF-8 text, so they are converted with fromUtf8.
// CaricaFinestra loops over exactly ten of them. Columns 13 and 14 get fixed headings there, while
// 10, 11, 12 and 15 are named after customer registry fields when a document's customer is found.
const char* const TitoliRiepilogo[] = {
    "N°",        "Data Pag", "Importo", "Riferimenti al debito", "Debitore",
    "Indirizzo", "CAP",      "Città",   "Partita IVA",           "Codice Fiscale"};

QString OraSistema() {
  return AdessoPc().time().toString(QStringLiteral("hh:mm:ss"));
}

}  // namespace

void AzzeraStatoRiBa() {
  UltimaListaRiBa.clear();
}

// Only builds the controls, lays them out and connects them; the data comes later with
// CaricaFinestra. The connections are made last, when every control the handlers touch already
// exists.
TFormRiba::TFormRiba(QWidget* genitore)
    : FinestraModale(genitore, "TFormRiba", QStringLiteral("Ricevute Bancarie")) {
  PageControl1 = CreaControllo<QTabWidget>(this, "PageControl1");
  TabSheet_Dett = CreaControllo<QWidget>(PageControl1, "TabSheet_Dett");
  TabSheet_Riep = CreaControllo<QWidget>(PageControl1, "TabSheet_Riep");
  TabSheet_Dati = CreaControllo<QWidget>(PageControl1, "TabSheet_Dati");
  TabSheet_Param = CreaControllo<QWidget>(PageControl1, "TabSheet_Param");

  StringGrid_Dett = new platform::Griglia(TabSheet_Dett, "StringGrid_Dett", ColonneDettaglioRiBa,
                                          RigheIniziali + 1, 1, 1);
  // The detail and bank data grids are opened to editing; the summary grid gets no such call, and
  // the handlers never carry a change of the detail rows over to it.
  StringGrid_Dett->ImpostaModifica(true);
  StringGrid1_st = new platform::Griglia(TabSheet_Riep, "StringGrid1_st", ColonneRiepilogoRiBa,
                                         RigheIniziali + 1, 1, 1);
  StringGrid_Dati =
      new platform::Griglia(TabSheet_Dati, "StringGrid_Dati", 2, RigheDatiBancaRiBa + 1, 1, 1);
  StringGrid_Dati->ImpostaModifica(true);
  Memo_Descr = CreaControllo<QPlainTextEdit>(this, "Memo_Descr");
  Memo_Descr->setReadOnly(true);
  Memo_Descr->setMaximumHeight(60);

  DateTimePicker_DataOggi = platform::CreaCampoData(TabSheet_Param, "DateTimePicker_DataOggi");
  Edit_Nsupp = CreaControllo<QLineEdit>(TabSheet_Param, "Edit_Nsupp");
  Edit_NfxBanca = CreaControllo<QLineEdit>(TabSheet_Param, "Edit_NfxBanca");
  CheckBox_NoObbl =
      CreaControllo<QCheckBox>(TabSheet_Param, "CheckBox_NoObbl",
                               QStringLiteral("Escludere il controllo sui campi obbligatori"));
  CheckBox_NoNum =
      CreaControllo<QCheckBox>(TabSheet_Param, "CheckBox_NoNum",
                               QStringLiteral("Escludere il controllo sui campi numerici"));
  CheckBox_AccDoc = CreaControllo<QCheckBox>(
      TabSheet_Param, "CheckBox_AccDoc",
      QStringLiteral("Accorpa più scadenze con data uguale per lo stesso Cliente"));
  CheckBox_Nsupp =
      CreaControllo<QCheckBox>(TabSheet_Param, "CheckBox_Nsupp", QStringLiteral("Ins. ore"));
  BitBtn2 = CreaControllo<QPushButton>(TabSheet_Param, "BitBtn2", QStringLiteral("Sfoglia ..."));
  Edit_NfDtBanca = CreaControllo<QLineEdit>(TabSheet_Dati, "Edit_NfDtBanca");
  BitBtn_Leggi =
      CreaControllo<QPushButton>(TabSheet_Dati, "BitBtn_Leggi", QStringLiteral("Cambia"));
  JvXPButton1 = CreaControllo<QPushButton>(TabSheet_Dati, "JvXPButton1", QStringLiteral("Salva"));

  BitBtn_Crea =
      CreaControllo<QPushButton>(this, "BitBtn_Crea", QStringLiteral("Crea File per la Banca"));
  BitBtn3_Acc = CreaControllo<QPushButton>(this, "BitBtn3_Acc", QStringLiteral("Accorpa"));
  BitBtn5_Canc = CreaControllo<QPushButton>(this, "BitBtn5_Canc", QStringLiteral("Cancella"));
  BitBtn4 = CreaControllo<QPushButton>(this, "BitBtn4", QStringLiteral("Stampa"));
  Button_Ordina =
      CreaControllo<QPushButton>(this, "Button_Ordina", QStringLiteral("Ordina x data"));
  Button_log = CreaControllo<QPushButton>(this, "Button_log", QStringLiteral("Storico"));
  BitBtn1 = CreaControllo<QPushButton>(this, "BitBtn1", QStringLiteral("Chiudi"));
  Label_Tot = CreaControllo<QLabel>(this, "Label_Tot", QStringLiteral("Totale"));
  Label5 = CreaControllo<QLabel>(TabSheet_Riep, "Label5", QStringLiteral("Totale"));

  using platform::LayoutColonna;
  using platform::LayoutFinestra;
  using platform::LayoutModulo;
  using platform::LayoutRiga;
  LayoutFinestra(TabSheet_Dett, {StringGrid_Dett});
  LayoutFinestra(TabSheet_Riep, {Label5, StringGrid1_st});
  LayoutFinestra(
      TabSheet_Dati,
      {LayoutRiga({CreaControllo<QLabel>(TabSheet_Dati, "Label_NfDt",
                                         QStringLiteral("Nome file dati relativo alla Banca:")),
                   Edit_NfDtBanca, BitBtn_Leggi, JvXPButton1}),
       StringGrid_Dati});
  LayoutFinestra(
      TabSheet_Param,
      {LayoutModulo(
           {{CreaControllo<QLabel>(TabSheet_Param, "Label_Data", QStringLiteral("Data")),
             DateTimePicker_DataOggi},
            {CreaControllo<QLabel>(TabSheet_Param, "Label_Nsupp", QStringLiteral("Nome supporto")),
             Contenitore(LayoutRiga({Edit_Nsupp, CheckBox_Nsupp}))},
            {CreaControllo<QLabel>(TabSheet_Param, "Label_NfxBanca",
                                   QStringLiteral("Nome file Ri.Ba. da creare per la Banca")),
             Contenitore(LayoutRiga({Edit_NfxBanca, BitBtn2}))}}),
       CheckBox_NoObbl, CheckBox_NoNum, CheckBox_AccDoc, platform::Elastico{}});
  PageControl1->addTab(TabSheet_Dett, QStringLiteral("File   Ri.Ba."));
  PageControl1->addTab(TabSheet_Riep, QStringLiteral("Riepilogo Ri.Ba."));
  PageControl1->addTab(TabSheet_Dati, QStringLiteral("Dati Banca"));
  PageControl1->addTab(TabSheet_Param, QStringLiteral("Parametri"));
  LayoutFinestra(this, {PageControl1, Memo_Descr,
                        LayoutRiga({Label_Tot, platform::Elastico{}, BitBtn3_Acc, BitBtn5_Canc,
                                    Button_Ordina, BitBtn4, Button_log, BitBtn_Crea, BitBtn1})});
  resize(1100, 640);

  connect(BitBtn_Crea, &QPushButton::clicked, this, &TFormRiba::BitBtn_CreaClick);
  connect(BitBtn3_Acc, &QPushButton::clicked, this, &TFormRiba::BitBtn3_AccClick);
  connect(BitBtn5_Canc, &QPushButton::clicked, this, &TFormRiba::BitBtn5_CancClick);
  connect(BitBtn4, &QPushButton::clicked, this, &TFormRiba::BitBtn4Click);
  connect(Button_Ordina, &QPushButton::clicked, this, &TFormRiba::Button_OrdinaClick);
  connect(Button_log, &QPushButton::clicked, this, &TFormRiba::Button_logClick);
  connect(BitBtn2, &QPushButton::clicked, this, &TFormRiba::BitBtn2Click);
  connect(BitBtn_Leggi, &QPushButton::clicked, this, &TFormRiba::BitBtn_LeggiClick);
  connect(JvXPButton1, &QPushButton::clicked, this, &TFormRiba::JvXPButton1Click);
  // QDialog::accept ends in the virtual done(), so this button also passes through the profile
  // saving there, as closing the window by other means does.
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
  connect(CheckBox_Nsupp, &QCheckBox::clicked, this, &TFormRiba::CheckBox_NsuppClick);
  connect(Edit_NfDtBanca, &QLineEdit::editingFinished, this, &TFormRiba::Edit_NfDtBancaExit);
  connect(Edit_NfxBanca, &QLineEdit::textChanged, this, &TFormRiba::ImpostaPulsanti);
  connect(PageControl1, &QTabWidget::currentChanged, this, &TFormRiba::ImpostaPulsanti);
  // Enter and Tab commit the open editor before the check, because ControllaCella reads the cell's
  // stored text and would otherwise judge the value from before the edit.
  for (platform::Griglia* g : {StringGrid_Dati, StringGrid_Dett}) {
    g->GestoreTasti = [this, g](int tasto, Qt::KeyboardModifiers) {
      if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter || tasto == Qt::Key_Tab) {
        g->ConcludiModifica();
        ControllaCella(*g, g->currentColumn(), g->currentRow());
      }
      return false;
    };
    // The signal delivers row then column, while the grid's own cell calls and MostraDescrittore
    // take column then row, hence the swap.
    connect(g, &platform::Griglia::cellClicked, this,
            [this, g](int riga, int colonna) { MostraDescrittore(*g, colonna, riga); });
  }
}

// --- Tables as values.

TabelleRiBa TFormRiba::Tabelle() const {
  // Takes a snapshot of both editable grids. The count passed leaves out heading row 0, and the
  // headings are not copied. An edit still open in a cell may not be in the grid yet, which is why
  // BitBtn_CreaClick commits it first.
  TabelleRiBa t = TabelleRiBaVuote(StringGrid_Dett->rowCount() - 1);
  // DatiBanca is rebuilt with a blank element 0, so that element r is grid row r. It is then
  // padded so that index RigheDatiBancaRiBa exists even if the grid has fewer rows.
  t.DatiBanca.clear();
  t.DatiBanca.append(QString());
  for (int r = 1; r < StringGrid_Dati->rowCount(); ++r)
    t.DatiBanca.append(StringGrid_Dati->Cella(1, r));
  while (t.DatiBanca.size() <= RigheDatiBancaRiBa) t.DatiBanca.append(QString());
  for (int r = 1; r < StringGrid_Dett->rowCount(); ++r)
    for (int c = 0; c < ColonneDettaglioRiBa; ++c) t.Dettaglio[r][c] = StringGrid_Dett->Cella(c, r);
  return t;
}

// Writes back only the detail rows, from row 1, and only the cells that differ; bank data and
// headings are left alone. The grid grows when needed but never shrinks here: with a table shorter
// than the grid, the rows beyond it keep their text.
void TFormRiba::MostraTabelle(const TabelleRiBa& t) {
  if (StringGrid_Dett->rowCount() < t.Righe()) StringGrid_Dett->setRowCount(t.Righe());
  for (int r = 1; r < t.Righe(); ++r)
    for (int c = 0; c < ColonneDettaglioRiBa; ++c)
      if (StringGrid_Dett->Cella(c, r) != t.Cella(c, r))
        StringGrid_Dett->ImpostaCella(c, r, t.Cella(c, r));
}

ParametriFileRiBa TFormRiba::Parametri() const {
  ParametriFileRiBa p;
  p.NomeFile = Edit_NfxBanca->text();
  p.DataCreazione = DateTimePicker_DataOggi->date();
  p.NomeSupporto = Edit_Nsupp->text();
  p.NoObbligatori = CheckBox_NoObbl->isChecked();
  p.NoNumerici = CheckBox_NoNum->isChecked();
  return p;
}

// Collects what the profile file keeps. Grid row 1 becomes Valori[0], so the list is one position
// behind the grid; MostraProfilo undoes the same shift with r - 1.
ProfiloBancaRiBa TFormRiba::Profilo() const {
  ProfiloBancaRiBa p;
  p.NomeSupporto = Edit_Nsupp->text();
  p.InsOre = CheckBox_Nsupp->isChecked();
  p.NomeFile = Edit_NfxBanca->text();
  p.NoObbligatori = CheckBox_NoObbl->isChecked();
  p.NoNumerici = CheckBox_NoNum->isChecked();
  p.Accorpa = CheckBox_AccDoc->isChecked();
  for (int r = 1; r < StringGrid_Dati->rowCount(); ++r)
    p.Valori.append(StringGrid_Dati->Cella(1, r));
  return p;
}

void TFormRiba::MostraProfilo(const ProfiloBancaRiBa& p) {
  Edit_Nsupp->setText(p.NomeSupporto);
  CheckBox_Nsupp->setChecked(p.InsOre);
  // With the hour option on, the saved support name gives way to one with the present time, such
  // as "Creato alle 14:05:09". It has to be done here because setChecked does not emit clicked, so
  // CheckBox_NsuppClick does not run.
  if (p.InsOre) Edit_Nsupp->setText(QStringLiteral("Creato alle ") + OraSistema());
  Edit_NfxBanca->setText(p.NomeFile);
  CheckBox_NoObbl->setChecked(p.NoObbligatori);
  CheckBox_NoNum->setChecked(p.NoNumerici);
  CheckBox_AccDoc->setChecked(p.Accorpa);
  // Fills every bank data row of the grid. value() yields an empty string past the end of the
  // list, so a profile with fewer values blanks the remaining rows instead of leaving those of the
  // previous bank.
  for (int r = 1; r < StringGrid_Dati->rowCount(); ++r)
    StringGrid_Dati->ImpostaCella(1, r, p.Valori.value(r - 1));
}

// --- Loading.

void TFormRiba::CaricaFinestra(const QString& lista) {
  // TipoDoc must be set before this call, since it selects the documents and their current series.
  // The profile is read before the documents because its merge option decides the last step.
  ListaDocumenti = lista;
  DateTimePicker_DataOggi->setDate(DataLavoroQ());
  CaricaDescrittoriRiBa(DescrittoriDati, DirSys + u'/' + NomeFileDescrittoriDatiRiBa);
  CaricaDescrittoriRiBa(DescrittoriDett, DirSys + u'/' + NomeFileDescrittoriDettRiBa);
  Edit_NfDtBanca->setText(RibaNomeFileBanca);

  // Bank data: the descriptor's rows (at least those the records use), names in column 0.
  const int righeDati = std::max<int>(int(DescrittoriDati.size()), RigheDatiBancaRiBa + 1);
  StringGrid_Dati->setRowCount(righeDati);
  StringGrid_Dati->ImpostaCella(0, 0, QStringLiteral("Nome Campo"));
  StringGrid_Dati->ImpostaCella(
      1, 0,
      QStringLiteral("Dati Banca ") + (NomeAzienda.trimmed().isEmpty()
                                           ? QStringLiteral("del Mittente")
                                           : QStringLiteral("di: ") + NomeAzienda.trimmed()));
  for (int r = 1; r < righeDati; ++r) {
    StringGrid_Dati->ImpostaCella(0, r, DescrittoreVoce(DescrittoriDati, r).Nome);
    StringGrid_Dati->ImpostaCella(1, r, QString());
  }
  // Comes after the grid has its rows, because MostraProfilo fills only the rows that exist. If
  // the profile cannot be read, the values stay blank as set just above.
  LeggiProfilo();

  // Detail column c is described by descriptor row c + 1, because row 0 of the table holds
  // headings: column 0 takes its title from row 1. ControllaCella and MostraDescrittore use the
  // same shift. The IBAN column has a fixed title instead.
  for (int c = 0; c < ColonneDettaglioRiBa; ++c) {
    QString titolo = DescrittoreVoce(DescrittoriDett, c + 1).Nome;
    if (c == ColIbanRiBa) titolo = QStringLiteral("IBAN");
    StringGrid_Dett->ImpostaCella(c, 0, titolo);
  }
  for (int c = 0; c < 10; ++c)
    StringGrid1_st->ImpostaCella(c, 0, QString::fromUtf8(TitoliRiepilogo[c]));
  StringGrid1_st->ImpostaCella(13, 0, QStringLiteral("N.Fat"));
  StringGrid1_st->ImpostaCella(14, 0, QStringLiteral("Data Fat"));
  CaricaDocumentiRiBa(lista);
  ImpostaPulsanti();
  // The merge handler ends by computing the total itself, so each branch computes it once. With
  // the option on, the first total is therefore that of the merged receipts.
  if (CheckBox_AccDoc->isChecked()) {
    BitBtn3_AccClick();
  } else {
    CalcolaTotale();
  }
  FileCreato = false;
  RiepilogoStampato = false;
}

void TFormRiba::CaricaDocumentiRiBa(const QString& lista) {
  // Starting size, heading row included: "-12/2024/A-13-14/2023" has three dashes, so 100 + 3 + 1
  // = 104 rows. One document can give several receipts, so the final sizes are taken again from
  // the tables after filling.
  const int righe = RigheIniziali + int(lista.count(u'-')) + 1;
  TabelleRiBa t = TabelleRiBaVuote(righe - 1);
  QList<QStringList> riepilogo;
  for (int r = 0; r < righe; ++r) riepilogo.append(QStringList());
  // Each document is read into a value of its own; an item that names no year or series takes
  // the previous item's.
  int anno = AnnoLavoro;
  int serie = BollettarioCorrente(TipoDoc);
  // The last row used so far, shared by all documents of the list. A document that is skipped
  // leaves it unchanged, so the receipts of the next one follow without a gap.
  int riga = 0;
  for (const DocumentoListaRiBa& d : LeggiListaDocumentiRiBa(lista)) {
    if (d.Anno > 0) anno = d.Anno;
    if (!d.Serie.isEmpty()) serie = IndiceBollettarioDaLettera(d.Serie);
    Documento doc;
    doc.Tipo = TipoDoc;
    doc.Anno = anno;
    doc.Bollettario = serie;
    doc.Numero = d.Numero;
    CaricaRiBaDocumento(t, riepilogo, doc, riga);
  }
  // The tables shown once, whatever the number of documents.
  StringGrid_Dett->setRowCount(std::max(righe, t.Righe()));
  StringGrid1_st->setRowCount(std::max<int>(righe, int(riepilogo.size())));
  // Both grids are emptied before filling. The summary loop below writes only the cells each row
  // actually has, so text from an earlier load would otherwise remain in unused rows and columns.
  StringGrid_Dett->Modello().Svuota(1, 0);
  StringGrid1_st->Modello().Svuota(1, 0);
  MostraTabelle(t);
  // Element 0 is only a placeholder that keeps list indexes equal to grid rows; starting from 1
  // leaves the headings in place.
  for (int r = 1; r < riepilogo.size(); ++r)
    for (int c = 0; c < riepilogo.at(r).size(); ++c)
      StringGrid1_st->ImpostaCella(c, r, riepilogo.at(r).at(c));
}

void TFormRiba::CaricaRiBaDocumento(TabelleRiBa& t, QList<QStringList>& riepilogo, Documento& doc,
                                    int& riga) {
  // Adds the receipts of one document, or none: a number below 1, a failed read or a refused
  // access returns before anything is laid out, and the caller goes on with the next item.
  if (doc.Numero < 1) {
    MostraErrore(QStringLiteral("Numero documento errato ") + QString::number(doc.Numero));
    return;
  }
  if (!LeggiChiaveETestata(doc)) return;
  if (!AccessoDocumento(doc.Testata.REC)) return;
  ClienteRiBa cliente;
  // Without a customer code, an open customer archive or a matching record, cliente keeps Trovato
  // false and empty fields, and the receipts are still laid out with it.
  if (doc.Chiave.REC.NOMECLIFATT > 0 && ArchivioClienti != nullptr) {
    CercaAnagraficaDoc(doc, ArchivioClienti, doc.Chiave.REC.NOMECLIFATT, true);
    // The search leaves its result in the archive's current element, so PElemtr has to be read
    // right after it; null means that no customer was found.
    if (const ELEM* e = ArchivioClienti->PElemtr) {
      cliente.Trovato = true;
      // The logical field number is also the array index, which is why the arrays have 36 places;
      // the numbers not listed here stay empty.
      for (int n : {1, 2, 3, 4, 5, 6, 8, 33, 34, 35}) {
        cliente.Campi[n] = LeggiCampoElementoNumPulito(ArchivioClienti, e, n).trimmed();
        cliente.Nomi[n] = LeggiNomeCampoNum(ArchivioClienti, n);
      }
      // Goes through the fields by position, not by logical number, and matches the name in any
      // letter case. The first filled field wins: if "IBAN" is empty and "Iban 2" is filled, the
      // second is taken.
      for (int p = 1; p <= ArchivioClienti->Arita; ++p) {
        if (LeggiNomeCampo(ArchivioClienti, p).toUpper().contains(QLatin1String("IBAN"))) {
          cliente.Iban = LeggiCampoElementoPulito(ArchivioClienti, e, p).trimmed();
          if (!cliente.Iban.isEmpty()) break;
        }
      }
      StringGrid1_st->ImpostaCella(10, 0, cliente.Nomi[33]);
      StringGrid1_st->ImpostaCella(11, 0, cliente.Nomi[34]);
      StringGrid1_st->ImpostaCella(12, 0, cliente.Nomi[35]);
      StringGrid1_st->ImpostaCella(15, 0, cliente.Nomi[8]);
    }
  }
  RiempiRicevuteDocumento(t, riepilogo, riga, doc.Testata.REC, cliente);
}

// --- Totals, buttons and checks.

void TFormRiba::CalcolaTotale() {
  // The table goes through the calculation and back to the grid, so whatever the calculation
  // changes in the rows is shown along with the total.
  TabelleRiBa t = Tabelle();
  const QString testo = TestoTotaleRiBa(CalcolaTotaleRiBa(t));
  MostraTabelle(t);
  Label_Tot->setText(testo);
  // The summary label takes a total only while it still reads "Totale". Later merges, deletions or
  // edits of the detail thus update Label_Tot alone, and the summary keeps the total computed at
  // loading, which is also the one printed under its title.
  if (Label5->text().startsWith(QLatin1String("Totale")) &&
      Label5->text() == QLatin1String("Totale"))
    Label5->setText(testo);
}

// Merge and delete act on the detail grid, so they show only on its page, as sorting shows only on
// the summary. File creation needs a file name and is hidden on the summary page. It runs at each
// page change and at each change of the file name.
void TFormRiba::ImpostaPulsanti() {
  const bool riepilogo = PageControl1->currentWidget() == TabSheet_Riep;
  const bool dettaglio = PageControl1->currentWidget() == TabSheet_Dett;
  BitBtn_Crea->setVisible(!Edit_NfxBanca->text().trimmed().isEmpty() && !riepilogo);
  BitBtn3_Acc->setVisible(dettaglio);
  BitBtn5_Canc->setVisible(dettaglio);
  BitBtn4->setVisible(dettaglio || riepilogo);
  Button_Ordina->setVisible(riepilogo);
}

void TFormRiba::ControllaCella(platform::Griglia& griglia, int colonna, int riga) {
  if (riga < 1) return;
  DescrittoreVoceRiBa d;
  bool lunghezzaENumero = true;
  // In the bank grid only column 1 holds values, and the row picks the descriptor; in the detail
  // grid the column picks it.
  if (&griglia == StringGrid_Dati) {
    if (colonna != 1) return;
    d = DescrittoreVoce(DescrittoriDati, riga);
  } else {
    if (colonna < 1 || colonna >= ColonneDescrittoreRiBa) return;
    // A row without an amount is not a receipt, so its other cells may stay incomplete without
    // errors.
    if (griglia.Cella(ColImportoRiBa, riga).trimmed().isEmpty()) return;
    d = DescrittoreVoce(DescrittoriDett, colonna + 1);
    // The payment date column is exempt from the length and number checks, but its descriptor
    // still goes through the rest of the check.
    lunghezzaENumero = colonna != ColDataPagRiBa;
  }
  const EsitoControlloCellaRiBa e =
      ControllaCellaRiBa(griglia.Cella(colonna, riga), d, lunghezzaENumero,
                         CheckBox_NoObbl->isChecked(), CheckBox_NoNum->isChecked());
  // The value, possibly cut to its length, goes back into the grid before the messages appear, so
  // the total computed afterwards uses the corrected amount.
  if (e.Valore != griglia.Cella(colonna, riga)) griglia.ImpostaCella(colonna, riga, e.Valore);
  for (const QString& errore : e.Errori) MostraErrore(errore);
  if (&griglia == StringGrid_Dett && colonna == ColImportoRiBa) CalcolaTotale();
}

void TFormRiba::MostraDescrittore(platform::Griglia& griglia, int colonna, int riga) {
  if (&griglia == StringGrid_Dati)
    Memo_Descr->setPlainText(TestoDescrittoreRiBa(DescrittoreVoce(DescrittoriDati, riga), false));
  else
    Memo_Descr->setPlainText(
        TestoDescrittoreRiBa(DescrittoreVoce(DescrittoriDett, colonna + 1), true));
}

// --- Handlers.

void TFormRiba::BitBtn_CreaClick() {
  // Text still being typed is committed in both grids first; without this the file would be
  // written from the old cell values.
  StringGrid_Dett->ConcludiModifica();
  StringGrid_Dati->ConcludiModifica();
  TabelleRiBa t = Tabelle();
  // The flag is only ever raised here: a failed attempt after a successful one does not erase the
  // fact that a file was created, which the history line reports.
  if (CreaFileRiBa(t, Parametri())) FileCreato = true;
  MostraTabelle(t);
}

void TFormRiba::BitBtn3_AccClick() {
  TabelleRiBa t = Tabelle();
  AccorpaRiBa(t);
  MostraTabelle(t);
  CalcolaTotale();
}

void TFormRiba::BitBtn5_CancClick() {
  const int riga = StringGrid_Dett->currentRow();
  if (riga < 1) return;
  // The row is blanked, not removed, so the rows below keep their positions. With its amount empty
  // it no longer counts as a receipt.
  for (int c = 0; c < StringGrid_Dett->columnCount(); ++c)
    StringGrid_Dett->ImpostaCella(c, riga, QString());
  CalcolaTotale();
}

void TFormRiba::BitBtn4Click() {
  const bool dettaglio = PageControl1->currentWidget() == TabSheet_Dett;
  platform::Griglia& g = dettaglio ? *StringGrid_Dett : *StringGrid1_st;
  // Printing stops at the last row filled in a key column: the amount for the detail, column 3,
  // the references to the debt, for the summary. With amounts in rows 1, 2 and 4, ultima is 4 and
  // the blank row 3 stays within the range; with none it is 0, the heading row.
  const int colonnaPiena = dettaglio ? ColImportoRiBa : 3;
  int ultima = 0;
  for (int r = 1; r < g.rowCount(); ++r)
    if (!g.Cella(colonnaPiena, r).trimmed().isEmpty()) ultima = r;
  QString titolo = QStringLiteral("Elenco Ri.Ba. del ") +
                   DateTimePicker_DataOggi->date().toString(QStringLiteral("dd/MM/yyyy"));
  if (!dettaglio) titolo += u'\n' + Label5->text();
  if (ServiziVicini().StampaTesto) {
    QString configurazione;
    ServiziVicini().StampaTesto(TabellaDaGriglia(g), 0, titolo, configurazione, 0, ultima, 0, -1);
  }
  RiepilogoStampato = true;
}

void TFormRiba::Button_OrdinaClick() {
  QList<QStringList> riepilogo;
  // Row 0 is copied too, so that list indexes equal grid rows; the sort and the writing back both
  // start from row 1.
  for (int r = 0; r < StringGrid1_st->rowCount(); ++r) {
    QStringList celle;
    for (int c = 0; c < ColonneRiepilogoRiBa; ++c) celle.append(StringGrid1_st->Cella(c, r));
    riepilogo.append(celle);
  }
  ApriMessaggioAttesa(QStringLiteral("Ordino Tabella"));
  OrdinaRiepilogoRiBa(riepilogo);
  for (int r = 1; r < riepilogo.size(); ++r)
    for (int c = 0; c < ColonneRiepilogoRiBa; ++c)
      if (StringGrid1_st->Cella(c, r) != riepilogo.at(r).value(c))
        StringGrid1_st->ImpostaCella(c, r, riepilogo.at(r).value(c));
  ChiudiMessaggio();
  // Sorting is offered once per opening: nothing in the window enables the button again.
  Button_Ordina->setEnabled(false);
}

void TFormRiba::Button_logClick() {
  if (ServiziVicini().VisualizzaTesto)
    ServiziVicini().VisualizzaTesto(QStringLiteral("Storico"),
                                    PercorsoCompleto(DirArchivi, NomeFileStoricoRiBa), false, true);
}

void TFormRiba::BitBtn2Click() {
  const QFileInfo attuale(Edit_NfxBanca->text());
  if (!ScegliFileStandard(QStringLiteral("Sfoglia ..."), QStringLiteral("Apri"), attuale.fileName(),
                          0,
                          QStringLiteral("File Dati|*.txt;*.csv|File testo|*.txt|File csv|*.csv|"
                                         "Tutti i file|*.*"),
                          QStringLiteral("*"), attuale.absolutePath()))
    return;
  // The dialog returns its choice in the global NomeFileScelto, meaningful only after it was
  // confirmed; a cancelled choice has already returned above and leaves the field as it was.
  Edit_NfxBanca->setText(NomeFileRiBa(NomeFileScelto));
  ImpostaPulsanti();
}

void TFormRiba::BitBtn_LeggiClick() {
  if (!ScegliFile(QStringLiteral("Banca..."), QStringLiteral("Seleziona"), QString(), 0,
                  QStringLiteral("Dati Banca|*.") + EstensioneProfiloRiBa, EstensioneProfiloRiBa,
                  DirSys))
    return;
  // setText does not emit editingFinished, so the name is reduced here too. The chosen profile
  // then replaces the values on screen without saving them first.
  Edit_NfDtBanca->setText(NomeProfiloNudo(NomeFileScelto));
  LeggiProfilo();
}

void TFormRiba::JvXPButton1Click() {
  SalvaProfilo();
}

void TFormRiba::CheckBox_NsuppClick() {
  // Unticking the box leaves the text in place, so the user can still edit or keep it.
  if (CheckBox_Nsupp->isChecked())
    Edit_Nsupp->setText(QStringLiteral("Creato alle ") + OraSistema());
}

void TFormRiba::Edit_NfDtBancaExit() {
  // Leaving the field only tidies the name and loads nothing. The values on screen can thus be
  // saved under a new name typed here.
  Edit_NfDtBanca->setText(NomeProfiloNudo(Edit_NfDtBanca->text()));
}

void TFormRiba::LeggiProfilo() {
  ProfiloBancaRiBa p;
  // If the file cannot be opened, the controls keep their present values.
  if (LeggiProfiloBanca(Edit_NfDtBanca->text(), p)) MostraProfilo(p);
}

bool TFormRiba::SalvaProfilo() {
  // Profilo() reads the grid cells, so an edit still open must be committed first or the last
  // typed value would be missing from the file.
  StringGrid_Dati->ConcludiModifica();
  return SalvaProfiloBanca(Edit_NfDtBanca->text(), Profilo());
}

void TFormRiba::done(int esito) {
  // With a profile name present, saving comes before closing. If it fails the first time, the
  // return skips the base call and the window stays open; at the second failure the notice flag is
  // already set and the window closes. An empty name skips all this.
  if (!NomeProfiloNudo(Edit_NfDtBanca->text()).isEmpty()) {
    const bool salvato = SalvaProfilo();
    // Records that saving was attempted, not that it succeeded, so DopoChiusura does not try again
    // and repeat the error after the window has closed.
    profiloSalvatoAllaChiusura_ = true;
    if (!salvato && !profiloNonSalvatoAvvisato_) {
      profiloNonSalvatoAvvisato_ = true;
      return;
    }
  }
  FinestraModale::done(esito);
}

// Reads the controls after the modal loop has ended, so the window object must still exist. Any
// page other than the summary counts as the file page for the next opening. At most one history
// line is written per opening, however many files or prints were made.
void TFormRiba::DopoChiusura() {
  if (!profiloSalvatoAllaChiusura_) SalvaProfilo();
  RibaNomeFileBanca = NomeProfiloNudo(Edit_NfDtBanca->text());
  RibaPaginaFile = PageControl1->currentWidget() != TabSheet_Riep;
  if (FileCreato || RiepilogoStampato)
    ScriviLogSuFile(2, NomeFileStoricoRiBa,
                    RigaStoricoRiBa(FileCreato, ListaDocumenti,
                                    LetteraBollettario(BollettarioCorrente(TipoDoc))),
                    43);
}

void ApriRicevuteBancarie(int tipo, const QString& lista) {
  UltimaListaRiBa = lista;
  TFormRiba f;
  f.TipoDoc = tipo;
  // The last-used page is chosen before loading, so ImpostaPulsanti already finds the right one.
  // The window is a local object and therefore still alive when DopoChiusura reads it.
  f.PageControl1->setCurrentWidget(RibaPaginaFile ? f.TabSheet_Dett : f.TabSheet_Riep);
  f.CaricaFinestra(lista);
  platform::MostraModale(f);
  f.DopoChiusura();
}

}  // namespace qo
