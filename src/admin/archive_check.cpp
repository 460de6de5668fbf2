/*
 * Checks the registries and the documents for duplicates and errors, and reports what it finds.
 * ControlloIntegritaArchivi is the way in: it decides whether a check may run, lets the user
 * choose its parts in TFormCntArc and passes the choices to EseguiControlloArchivi, which gathers
 * the findings in one result. The date and duration of the last run are kept in globals, which the
 * periodic test and the window's warning read at the next opening. A separate diagnostic page of
 * the window lists the detail records of one document file and takes no part in the check.
 */
#include "admin/archive_check.h"

#include "admin/archive_check_window.h"
#include "admin/archive_sort_window.h"
#include "documents/store/document.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_io.h"
#include "documents/store/document_records.h"
#include "documents/store/store_files.h"
#include "documents/types/document_types.h"
#include "foundation/dates/dates.h"
#include "foundation/dates/times_and_durations.h"
#include "foundation/files/logs.h"
#include "foundation/globals.h"
#include "foundation/multiuser/workstation_locks.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/optional_features.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/dialogs/input_window.h"
#include "foundation/windows/messages/messages.h"
#include "foundation/windows/messages/wait_window.h"
#include "platform/file_io.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"
#include "printing/text/result_viewer_window.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/registry_files.h"
#include "registry/archive/registry_names.h"

#include <QCheckBox>
#include <QDateTime>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>

namespace qo {

namespace {

// Largest articles registry for which the article-code check is proposed.
constexpr int CntMassimoArticoliProposti = 1000;

// The document types in the order they are checked: quotes, customer orders, delivery notes,
// invoices, supplier orders, purchase delivery notes, purchase invoices.
constexpr int CntOrdineTipi[] = {4, 3, 2, 1, 7, 6, 5};

// Walks the whole chain, so the cost grows with the registry; a null registry counts as zero.
int CntContaElementi(const RecArchivio* archivio) {
  int n = 0;
  if (archivio != nullptr)
    for (const ELEM* e = archivio->PE; e != nullptr; e = e->Psucc) ++n;
  return n;
}

// The time of day of a fraction of a day, "hh:mm:ss".
QString CntTestoDurata(double durata) {
  QString testo;
  // The duration is stored as start minus end and is therefore normally negative; the sign is
  // dropped here.
  DurataInTesto(std::abs(durata), testo);
  return testo;
}

// The working date as a key of the 35/500 kind.
int CntChiaveDataLavoro() {
  return CodificaData(GiornoLavoro, MeseLavoro, AnnoLavoro);
}

}  // namespace

// True when at least one check found something; the number of documents examined does not count. A
// check that was refused is told apart by eseguito, not by this result.
bool EsitoControlloArchivi::Trovato() const {
  return codiciClienti || codiciFornitori || codiciArticoli || codiciContatti ||
         duplicatiArticoli || duplicatiClienti || duplicatiFornitori || duplicatiContatti ||
         erroriTestata > 0 || erroriDettaglio > 0;
}

bool ControlloPeriodicoDovuto() {
  // A single-user installation stops here, so the periodic check concerns the server station of a
  // network.
  if (!ModoRete || !PostazioneServer || !ControlloArchiviOk) return false;
  // Both terms are keys made by CodificaData: the last one is stored by EseguiControlloArchivi at
  // the end of a run. A change of coding on one side would make the difference meaningless.
  return CntChiaveDataLavoro() - ControlloArchiviUltimo >= GiorniControlloArchivi;
}

// Runs the chosen checks in a fixed order, then records date and duration, then reports. When
// other stations are connected it returns at once with eseguito not set, before touching the
// network mode, the log or the date of the last check.
EsitoControlloArchivi EseguiControlloArchivi(const ScelteControlloArchivi& scelte) {
  EsitoControlloArchivi esito;
  // The repairs below are written without the shared locks: no other station may be working
  // on the same files meanwhile.
  const QString altri = AltrePostazioniCollegate();
  if (!altri.isEmpty()) {
    ErroreTradotto(QStringLiteral("Impossibile controllare gli archivi: fare uscire dal "
                                  "programma gli altri Utenti (utenti collegati ") +
                   altri + QLatin1Char(')'));
    return esito;
  }
  esito.eseguito = true;
  // The network mode is switched off for the whole run, messages and result viewer included, and
  // restored just before the final return. An early return added in between would leave the
  // station working as single-user.
  const bool modoRete = ModoRete;
  ModoRete = false;
  const double inizio = OraDelGiorno();
  // The old error log goes first, so that the viewer does not show findings of an earlier run. The
  // window also decides by this file's existence whether to offer the "Risultato" button.
  platform::RimuoviFile(PercorsoErrArch());
  LogTempiDebug(QStringLiteral("> > > > > > > >  ") + DirArchivi);
  ApriMessaggioTradottoCon(QStringLiteral("Controllo  "), NomeElementiArchivio(ArchivioClienti));

  if (scelte.anagrafica) {
    // Duplicated codes are kept apart from the duplicated elements sought further down: these lead
    // to a request to leave the program and come back, those to a request to correct the elements
    // by hand.
    esito.codiciClienti = ControllaCodiciDuplicati(ArchivioClienti);
    AggiornaMessaggioTesto(QStringLiteral("Controllo  ") + NomeElementiArchivio(ArchivioFornitori));
    esito.codiciFornitori = ControllaCodiciDuplicati(ArchivioFornitori);
    AggiornaMessaggioTesto(QStringLiteral("Controllo ") + NomeElementiArchivio(ArchivioArticoli));
    esito.codiciArticoli = ControllaCodiciDuplicati(ArchivioArticoli);
    esito.codiciContatti = ControllaCodiciDuplicati(ArchivioContatti);
  }
  if (scelte.codiciArticolo) {
    AggiornaMessaggioTesto(QStringLiteral("Controllo Codici Articolo duplicati"));
    esito.duplicatiArticoli = ControllaDuplicatiArchivio(ArchivioArticoli);
  }
  if (scelte.altriArchivi) {
    AggiornaMessaggioTesto(
        QStringLiteral("Controllo duplicazione degli elementi sugli altri archivi"));
    esito.duplicatiClienti = ControllaDuplicatiArchivio(ArchivioClienti);
    esito.duplicatiFornitori = ControllaDuplicatiArchivio(ArchivioFornitori);
    // The contacts are compared for duplicates just when the additional archives are active.
    if (ArchiviAggiuntiviAttivi())
      esito.duplicatiContatti = ControllaDuplicatiArchivio(ArchivioContatti);
  }
  if (scelte.documenti)
    for (int tipo : CntOrdineTipi) {
      // Counts are added up over the seven types and the summaries joined in the order of
      // CntOrdineTipi, so the report opens with the quotes.
      const EsitoControlloDoc doc = ControllaArchivioDoc(tipo, scelte.daAnno, scelte.aAnno);
      esito.documenti += doc.documenti;
      esito.erroriTestata += doc.erroriTestata;
      esito.erroriDettaglio += doc.erroriDettaglio;
      esito.riepilogo += doc.riepilogo;
    }

  ChiudiMessaggio();
  // Start minus end, in fractions of a day: from noon (0.5) to 12:14:24 (0.51) it stores -0.01,
  // which CntTestoDurata shows as 00:14:24.
  ControlloArchiviData = inizio - OraDelGiorno();
  // Recorded whatever the outcome, so a run that finds errors also restarts the wait for the next
  // periodic check.
  ControlloArchiviUltimo = CntChiaveDataLavoro();

  // Built once for both outcomes: with findings it goes to the error log, provided documents were
  // checked, otherwise to the debug log.
  const QString controllati = QStringLiteral("\r\n>>> ") + DataOggiTesto() +
                              QStringLiteral(" Controllati:") + QStringLiteral("\r\n") +
                              esito.riepilogo;
  if (esito.Trovato()) {
    if (esito.documenti > 0) {
      LogErrArch(controllati);
      // With 120 documents, 2 header errors and no detail errors the line reads ">>> 120 doc.
      // controllati, 2 con errore nella Testata,".
      QString righe = QStringLiteral(">>> ") + QString::number(esito.documenti) +
                      QStringLiteral(" doc. controllati, ");
      if (esito.erroriTestata > 0)
        righe +=
            QString::number(esito.erroriTestata) + QStringLiteral(" con errore nella Testata,");
      if (esito.erroriDettaglio > 0)
        righe +=
            QString::number(esito.erroriDettaglio) + QStringLiteral(" con errore nel Dettaglio.");
      LogErrArch(righe);
    }
    // Several findings can be true together, so each of the tests below shows its own message
    // instead of excluding the others.
    const bool codici = esito.codiciClienti || esito.codiciFornitori || esito.codiciArticoli ||
                        esito.codiciContatti;
    if (codici)
      MostraTradotto(QStringLiteral(
          "Uscire dal programma e rientrare per consentire la riattivazione degli archivi"));
    if (esito.codiciClienti || esito.codiciFornitori)
      MostraTradotto(
          QStringLiteral("Si consiglia di controllare successivamente gli Estratti "
                         "Conto dei clienti e/o fornitori duplicati"));
    if (esito.duplicatiArticoli)
      MostraTradotto(QStringLiteral(
          "Esistono Articoli duplicati. Ricercare e modificare i Codici Articolo duplicati"));
    if (esito.duplicatiClienti)
      MostraTradotto(
          QStringLiteral("Esistono Clienti duplicati. Ricercare e modificare i Clienti duplicati"));
    if (esito.duplicatiFornitori)
      MostraTradotto(QStringLiteral(
          "Esistono Fornitori duplicati. Ricercare e modificare i Fornitori duplicati"));
    if (esito.duplicatiContatti)
      MostraTradotto(QStringLiteral(
          "Esistono degli elementi duplicati sull'archivio \"Personalizzato\". Ricercare e "
          "modificare gli elementi duplicati"));
    // Opened after the messages, when the summary lines have already been added to the log.
    VisualizzaTesto(QStringLiteral("Controllo archivi"), PercorsoErrArch(), false, true, false,
                    false, true);
  } else {
    LogTempiDebug(controllati);
    LogTempiDebug(QStringLiteral(">>> ") + QString::number(esito.documenti) +
                  QStringLiteral(" documenti controllati."));
    QString testo = QStringLiteral("Controllo Terminato");
    if (esito.documenti > 0)
      testo += QStringLiteral(" (controllati ") + QString::number(esito.documenti) +
               QStringLiteral(" documenti)");
    MostraTradotto(testo + QStringLiteral(", non è stata trovata nessuna anomalia sugli archivi"));
  }
  LogTempiDebug(QStringLiteral("-"));
  LogTempiDebug(QStringLiteral("-"));
  // Document errors have no message of their own among those above, so the user is sent to the
  // report here.
  if (esito.erroriTestata > 0 || esito.erroriDettaglio > 0)
    ErroreTradotto(QStringLiteral("Trovato degli errori. Leggere il risultato del controllo"));
  ModoRete = modoRete;
  return esito;
}

// Lists the records in the order they lie in the file, without following the NREC_SUCC links,
// which are shown as a column. A file that cannot be opened gives an empty list and no message.
std::vector<QStringList> RigheDettaglioDiagnostica(int tipo, int anno, int serie) {
  std::vector<QStringList> righe;
  const QString nome = NomeFileDoc(tipo, anno, serie, QStringLiteral("DTT"), false);
  const QString nomeStringhe = NomeFileDoc(tipo, anno, serie, QStringLiteral("STR"), false);
  platform::FileDati dati;
  if (!dati.Apri(nome, platform::FileDati::Modo::Lettura)) {
    platform::LeggiRisultatoIO();
    return righe;
  }
  // The whole division leaves out an incomplete record at the end: if a record took 200 bytes, a
  // file of 1,050 would give 5.
  const qint64 numero = dati.Dimensione() / DimRecDettaglioDoc;
  const int formatoPrezzo = FormatoPrezzo(tipo);
  auto numeroTesto = [](double valore, int codice) {
    QString testo;
    ArrotondaFormatta(valore, codice, true, testo);
    return testo;
  };
  for (qint64 n = 0; n < numero; ++n) {
    FileRec_DettFatt2v riga;
    // A failed read ends the list but keeps the rows already gathered.
    if (!LeggiDettaglioDoc(dati, n, nomeStringhe, riga)) break;
    // Nine texts per row, in the same order as the headings written by Button1Click; a column
    // added here needs its heading and a wider grid there.
    righe.push_back({QString::number(n), QString::number(riga.NumDoc),
                     QString::number(riga.NREC_SUCC), QString(QChar::fromLatin1(riga.Stato3)),
                     riga.REC_F.CodArt, riga.REC_F.DSCR,
                     numeroTesto(riga.REC_F.QTA1, CodFormatoQuantita),
                     numeroTesto(riga.REC_F.PRZ, formatoPrezzo),
                     numeroTesto(riga.REC_F.CstUlt, formatoPrezzo)});
  }
  dati.Chiudi();
  return righe;
}

// Builds the two pages, sets the opening values and connects the signals last. The periodic flag
// changes nothing but the visibility of the label at the top.
TFormCntArc::TFormCntArc(bool periodico, QWidget* genitore)
    : FinestraModale(genitore, "TFormCntArc", QStringLiteral("Controllo integrità degli Archivi")) {
  using platform::CreaControllo;
  MantieniGeometria();
  PageControl1 = CreaControllo<QTabWidget>(this, "PageControl1");
  auto* pagina1 = CreaControllo<QWidget>(this, "TabSheet1");
  Label_Periodico = CreaControllo<QLabel>(pagina1, "Label_Periodico",
                                          QStringLiteral("Controllo periodico integrità archivi"));
  CheckBox_Ana = CreaControllo<QCheckBox>(
      pagina1, "CheckBox_Ana",
      QStringLiteral("Controllare l’integrità degli archivi dell’anagrafica"));
  CheckBox_Doc = CreaControllo<QCheckBox>(
      pagina1, "CheckBox_Doc",
      QStringLiteral("Controllare l’integrità degli archivi dei documenti"));
  Label_DaAnno = CreaControllo<QLabel>(pagina1, "Label_DaAnno", QStringLiteral("dall'anno"));
  SpinEdit_DaAnno = platform::CreaCasellaNumero(pagina1, "SpinEdit_DaAnno", 1980, 2200);
  Label_AAnno = CreaControllo<QLabel>(pagina1, "Label_AAnno", QStringLiteral("all'anno"));
  SpinEdit_AAnno = platform::CreaCasellaNumero(pagina1, "SpinEdit_AAnno", 1980, 2200);
  CheckBox_CodArt = CreaControllo<QCheckBox>(
      pagina1, "CheckBox_CodArt", QStringLiteral("Controllare i Codici Articolo duplicati"));
  CheckBox_AltriArc = CreaControllo<QCheckBox>(
      pagina1, "CheckBox_AltriArc",
      QStringLiteral("Controllare la duplicazione degli elementi sugli altri archivi"));
  Label_att = CreaControllo<QLabel>(pagina1, "Label_att");
  // QLabel has no double-click signal, so the window watches the label's events itself and answers
  // in eventFilter.
  Label_att->installEventFilter(this);
  BitBtn1 = CreaControllo<QPushButton>(pagina1, "BitBtn1", QStringLiteral("Controlla"));
  BitBtn1->setToolTip(QStringLiteral("Effettua il controllo sull’integrità degli archivi"));
  Button_VisRis = CreaControllo<QPushButton>(pagina1, "Button_VisRis", QStringLiteral("Risultato"));
  BitBtn2 = CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("Chiudi"));
  platform::LayoutFinestra(
      pagina1, {Label_Periodico, CheckBox_Ana, CheckBox_Doc,
                platform::LayoutRiga({Label_DaAnno, SpinEdit_DaAnno, Label_AAnno, SpinEdit_AAnno,
                                      platform::Elastico{}}),
                CheckBox_CodArt, CheckBox_AltriArc, Label_att, platform::Elastico{},
                platform::LayoutRiga({BitBtn1, Button_VisRis, platform::Elastico{}})});
  PageControl1->addTab(pagina1, QStringLiteral("Controllo"));

  TabSheet2 = CreaControllo<QWidget>(this, "TabSheet2");
  SpinEdit_Anno = platform::CreaCasellaNumero(TabSheet2, "SpinEdit_Anno", 1980, 2200);
  // The position chosen is passed unchanged as the series number: A is 0 and F is 5.
  RadioGroup_Serie =
      new platform::GruppoRadio(TabSheet2, "RadioGroup_Serie", QStringLiteral(" Bollettario "),
                                {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                 QStringLiteral("D"), QStringLiteral("E"), QStringLiteral("F")},
                                6);
  // The document types 1 to 7 by position.
  RadioGroup_Tipo = new platform::GruppoRadio(
      TabSheet2, "RadioGroup_Tipo", QStringLiteral(" Documento "),
      {QStringLiteral(" Fat-Clienti"), QStringLiteral(" Ddt-Clienti"),
       QStringLiteral(" Ord-Clienti"), QStringLiteral(" Preventivi"), QStringLiteral(" Fat-Fonit."),
       QStringLiteral(" Ddt-Fonit."), QStringLiteral(" Ord-Fonit.")},
      4);
  Button1 = CreaControllo<QPushButton>(TabSheet2, "Button1", QStringLiteral("Leggi"));
  Button_trov = CreaControllo<QPushButton>(TabSheet2, "Button_trov", QStringLiteral("Cerca"));
  Button_trov->setToolTip(
      QStringLiteral("Consente la ricerca di una frase all'interno della tabella"));
  Button_succ = CreaControllo<QPushButton>(TabSheet2, "Button_succ", QStringLiteral("Successivo"));
  Button_succ->setToolTip(
      QStringLiteral("Continua la ricerca della frase all'interno della tabella"));
  Button_succ->setEnabled(false);
  StringGrid1 = new platform::Griglia(TabSheet2, "StringGrid1", 9, 1, 1, 0);
  platform::LayoutFinestra(
      TabSheet2,
      {platform::LayoutRiga({CreaControllo<QLabel>(TabSheet2, "Label_Anno", QStringLiteral("Anno")),
                             SpinEdit_Anno, RadioGroup_Serie, RadioGroup_Tipo, Button1, Button_trov,
                             Button_succ}),
       StringGrid1});
  // The diagnostic page is a tab of its own, shown only by a double click on the warning.
  PageControl1->addTab(TabSheet2, QStringLiteral("Diagnostica"));
  // Index 1 follows from the order of the two addTab calls, and hiding a tab does not renumber the
  // others. A page inserted before this one would also break the index in Label_attDblClick.
  PageControl1->setTabVisible(1, false);
  RadioGroup_Serie->ImpostaItemIndex(0);
  RadioGroup_Tipo->ImpostaItemIndex(0);
  SpinEdit_Anno->setValue(AnnoLavoro);

  platform::LayoutFinestra(this, {PageControl1, platform::RigaPulsanti({BitBtn2})});
  resize(620, 420);

  // Opening values.
  Label_Periodico->setVisible(periodico);
  CheckBox_Ana->setChecked(true);
  CheckBox_Doc->setChecked(true);
  // Both ends start at the working year, so one year of documents is checked unless the user
  // widens the range.
  SpinEdit_DaAnno->setValue(AnnoLavoro);
  SpinEdit_AAnno->setValue(AnnoLavoro);
  // The article-code check is proposed when the registry has one of its duplicate controls on and
  // is small enough: 1,000 articles still tick the box, 1,001 do not. The null test must come
  // first, since the options are read through the pointer.
  const bool controlloDuplicati =
      ArchivioArticoli != nullptr &&
      (ArchivioArticoli->DAT.ContrDuplInserOk || ArchivioArticoli->DAT.ContrDuplFinalOk);
  CheckBox_CodArt->setChecked(controlloDuplicati &&
                              CntContaElementi(ArchivioArticoli) <= CntMassimoArticoliProposti);
  CheckBox_AltriArc->setChecked(false);
  QString avviso = QStringLiteral("Attenzione!\r\nL'operazione può richiedere alcuni minuti \r\n");
  // A smaller value is not shown as a date, so with a zero the warning appears without the last
  // check and its duration.
  if (ControlloArchiviUltimo >= 100) {
    avviso += QStringLiteral("(ultimo controllo ") + CodiceDataInTesto(ControlloArchiviUltimo) +
              QStringLiteral(" tempo impiegato ") + CntTestoDurata(ControlloArchiviData) +
              QLatin1Char(')');
  }
  Label_att->setText(avviso);
  Button_VisRis->setVisible(platform::EsisteFile(PercorsoErrArch()));

  // Connected after the opening values are set, so those do not trigger the handler; the direct
  // call near the end of the constructor brings the visibility into line once.
  for (QCheckBox* c : {CheckBox_Ana, CheckBox_Doc, CheckBox_CodArt, CheckBox_AltriArc})
    connect(c, &QCheckBox::toggled, this, &TFormCntArc::CheckBox_AnaClick);
  connect(BitBtn1, &QPushButton::clicked, this, [this] {
    // The caller looks at this flag and not at the dialog's result; "Chiudi" rejects without
    // setting it.
    confermato = true;
    accept();
  });
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  connect(Button_VisRis, &QPushButton::clicked, this, [] {
    VisualizzaTesto(QStringLiteral("Controllo archivi"), PercorsoErrArch(), false, true, false,
                    false, true);
  });
  connect(Button1, &QPushButton::clicked, this, &TFormCntArc::Button1Click);
  connect(Button_trov, &QPushButton::clicked, this, [this] {
    // The search covers row 1 to the last, leaving out the headings. Its result decides whether
    // "Successivo" can be pressed.
    Button_succ->setEnabled(CercaFraseGriglia(true, *StringGrid1, 1, StringGrid1->rowCount() - 1));
  });
  connect(Button_succ, &QPushButton::clicked, this, [this] {
    Button_succ->setEnabled(CercaFraseGriglia(false, *StringGrid1, 1, StringGrid1->rowCount() - 1));
  });
  // The diagnostic page is reached only through the warning, with the reserved commands.
  PageControl1->setTabVisible(1, false);
  CheckBox_AnaClick();
  QString caption;
  PrefissoCaption(windowTitle(), caption);
  setWindowTitle(caption);
}

// Copies the state of the controls, so the choices outlive the window. The years are read even
// when their boxes are hidden; the check uses them just for documents.
ScelteControlloArchivi TFormCntArc::Scelte() const {
  ScelteControlloArchivi s;
  s.anagrafica = CheckBox_Ana->isChecked();
  s.documenti = CheckBox_Doc->isChecked();
  s.daAnno = SpinEdit_DaAnno->value();
  s.aAnno = SpinEdit_AAnno->value();
  s.codiciArticolo = CheckBox_CodArt->isChecked();
  s.altriArchivi = CheckBox_AltriArc->isChecked();
  return s;
}

void TFormCntArc::CheckBox_AnaClick() {
  const bool documenti = CheckBox_Doc->isChecked();
  for (QWidget* w :
       std::initializer_list<QWidget*>{Label_DaAnno, SpinEdit_DaAnno, Label_AAnno, SpinEdit_AAnno})
    w->setVisible(documenti);
  // With nothing ticked the start button disappears, so an empty check cannot be launched. The
  // warning goes with it, and so does the double click that opens the diagnostic page.
  const bool qualcosa = CheckBox_Ana->isChecked() || documenti || CheckBox_CodArt->isChecked() ||
                        CheckBox_AltriArc->isChecked();
  Label_att->setVisible(qualcosa);
  BitBtn1->setVisible(qualcosa);
}

void TFormCntArc::Label_attDblClick() {
  // Without the reserved commands the double click has no visible effect.
  if (!ComandiRiservatiOk) return;
  PageControl1->setTabVisible(1, true);
  PageControl1->setCurrentIndex(1);
  if (const QScreen* schermo = QGuiApplication::primaryScreen()) {
    const QRect area = schermo->availableGeometry();
    // The window moves to the corner of the usable screen area and takes 75% of its width and 80%
    // of its height: 1440 by 832 on an area of 1920 by 1040.
    setGeometry(area.left(), area.top(), int(area.width() * 0.75), int(area.height() * 0.8));
  }
}

void TFormCntArc::Button1Click() {
  // The table is cut back to the heading row and cleared before reading, so a file with fewer
  // records, or none, leaves no rows of the previous one.
  StringGrid1->setRowCount(1);
  StringGrid1->Modello().Svuota(0, 0);
  static const char* const intestazioni[] = {"N.Rec",       "N.Doc",    "N.Succ", "Stato", "CodArt",
                                             "Descrizione", "Quantità", "Prezzo", "Costo"};
  // Types start from 1 and radio positions from 0: "Preventivi" at position 3 becomes type 4. The
  // series needs no such shift.
  const std::vector<QStringList> righe = RigheDettaglioDiagnostica(
      RadioGroup_Tipo->ItemIndex() + 1, SpinEdit_Anno->value(), RadioGroup_Serie->ItemIndex());
  StringGrid1->setRowCount(int(righe.size()) + 1);
  for (int c = 0; c < 9; ++c) StringGrid1->ImpostaCella(c, 0, QString::fromUtf8(intestazioni[c]));
  // Widths are multiples of column 0, which is not itself changed here, so repeated readings do
  // not widen the table further.
  const int larghezza = StringGrid1->LarghezzaColonna(0);
  StringGrid1->ImpostaLarghezzaColonna(4, larghezza * 2);
  StringGrid1->ImpostaLarghezzaColonna(5, larghezza * 4);
  for (std::size_t n = 0; n < righe.size(); ++n)
    StringGrid1->Modello().ImpostaRiga(int(n) + 1, righe[n]);
  // The rows have been replaced, so continuing the earlier search would no longer make sense; a
  // new "Cerca" has to succeed first.
  Button_succ->setEnabled(false);
}

bool TFormCntArc::eventFilter(QObject* oggetto, QEvent* evento) {
  if (oggetto == Label_att && evento->type() == QEvent::MouseButtonDblClick) {
    Label_attDblClick();
    // The double click on the warning is consumed here; all other events go on to the base window.
    return true;
  }
  return FinestraModale::eventFilter(oggetto, evento);
}

// A user number of 0 means the periodic request, which ends silently unless the check is due; any
// other value opens the window straight away. On a network, stations other than the server leave
// immediately.
void ControlloIntegritaArchivi(int utente) {
  // Only a single-user installation or the server station.
  if (ModoRete && !PostazioneServer) return;
  const bool periodico = utente == 0;
  if (periodico && !ControlloPeriodicoDovuto()) return;
  ScelteControlloArchivi scelte;
  {
    // The inner block destroys the window before the check starts, which is why the choices are
    // copied out to a variable declared outside it.
    TFormCntArc finestra(periodico);
    platform::MostraModale(finestra);
    if (!finestra.confermato) return;
    scelte = finestra.Scelte();
  }
  EseguiControlloArchivi(scelte);
}

}  // namespace qo
