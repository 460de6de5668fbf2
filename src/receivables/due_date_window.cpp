/*
 * Shows the entries of the loaded book in a grid, for reading or for editing, and writes them
 * back. Riempi turns the global ElencoScadenze into rows of text, with hidden entries going to a
 * second, invisible grid. Salva collects both grids, turns the texts back into records and
 * replaces the global list before writing it. Callers go through MostraScadenze and must have
 * loaded the book first, as the window does not load it itself.
 */
#include "receivables/due_date_window.h"

#include "foundation/dates/dates.h"
#include "foundation/files/logs.h"
#include "foundation/multiuser/named_locks.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/text/number_texts.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/colours.h"
#include "foundation/windows/help/help_window.h"
#include "foundation/windows/messages/messages.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"
#include "registry/tables/grid_helpers.h"

#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QPushButton>

namespace qo {

using scadenzario::RigaScadenza;

namespace {

using platform::CreaControllo;

// The titles, the widths, ImpostaRiga and Righe all follow this order, so a column cannot be moved
// here alone.
constexpr int ColGiorno = 0, ColData = 1, ColDescr = 2, ColImporto = 3, ColTipo = 4, ColPagato = 5,
              ColDataPag = 6, ColNote = 7;

// Uses the same format code with which amounts are read back, so a text written here can be
// converted again on saving.
QString TestoImporto(double v) {
  return FormattaNumero(CodFormatoScadenze, true, v);
}

// Gives the day's name with a mark: " <" for a date before the working date, " =" for the working
// date itself. With 10 March as working date, 9 March gets " <" and 11 March no mark. The grid's
// painter looks for these signs, so they are more than decoration. A date that cannot be read
// gives an empty text.
QString Giorno(const QString& data) {
  int g = 0, m = 0, a = 0;
  if (!LeggiData(data, g, m, a) || !QDate(a, m, g).isValid()) return QString();
  QString testo = NomeGiornoData(g, m, a);
  const int chiave = CodificaData(g, m, a);
  const int oggi = CodificaData(GiornoLavoro, MeseLavoro, AnnoLavoro);
  if (chiave < oggi) testo += QStringLiteral(" <");
  if (chiave == oggi) testo += QStringLiteral(" =");
  return testo;
}

}  // namespace

// 29 February 2024 becomes 28 February 2025. The step is not reversible: moving on to 2028 keeps
// the 28th, although that year has a 29th.
void AnnoSuccessivoScadenza(int& giorno, int& mese, int& anno) {
  ++anno;
  if (mese == 2 && giorno == 29 && !QDate::isLeapYear(anno)) giorno = 28;
}

RigaScadenza RigaDaScadenza(const RecGSCA& s) {
  RigaScadenza r;
  r.Data = FormattaData(s.SG, s.SM, s.SA);
  r.Descrizione = s.Annotz;
  r.Importo = TestoImporto(s.IMPORTO);
  r.Tipo = s.TIPOSC;
  // Any mark other than P counts as unpaid and is shown as an empty cell.
  r.Pagato = s.Pagato == QLatin1Char('P') ? QStringLiteral("P") : QString();
  // Zero stands for "no payment date"; decoding it would put a false date in the cell.
  if (s.DataPag > 0) {
    int g = 0, m = 0, a = 0;
    DecodificaData(s.DataPag, g, m, a);
    r.DataPag = FormattaData(g, m, a);
  }
  r.Note = s.NotePag;
  return r;
}

// Converts all rows or none: a bad date stops the work, returns an empty list and gives the row's
// index in rigaErrata. Callers must test that index, because an empty list with -1 is simply a
// book without entries. An unreadable amount does not stop it and only raises numeroErrato.
QList<RecGSCA> ScadenzeDaRighe(const QList<RigaScadenza>& righe, int& rigaErrata,
                               bool& numeroErrato) {
  rigaErrata = -1;
  numeroErrato = false;
  QList<RecGSCA> scadenze;
  for (qsizetype i = 0; i < righe.size(); ++i) {
    const RigaScadenza& r = righe.at(i);
    // The description decides whether a row exists. A row emptied with "Cancella" disappears from
    // the book here, and its date is not checked.
    if (TestoVuoto(r.Descrizione)) continue;
    // An empty or unreadable date would become the working date: the row is refused.
    int g = 0, m = 0, a = 0;
    if (TestoVuoto(r.Data) || !LeggiData(r.Data.trimmed(), g, m, a) || !QDate(a, m, g).isValid()) {
      rigaErrata = int(i);
      return {};
    }
    RecGSCA s;
    s.SG = uint16_t(g);
    s.SM = uint16_t(m);
    s.SA = uint16_t(a);
    s.Rd = CodificaData31(g, m, a);
    s.Annotz = r.Descrizione;
    bool errore = false;
    // An empty amount is a valid zero and raises no error; text that cannot be converted is stored
    // as zero and reported through the flag.
    s.IMPORTO =
        TestoVuoto(r.Importo) ? 0.0 : ConvertiRealeFlag(r.Importo, CodFormatoScadenze, errore);
    if (errore) {
      numeroErrato = true;
      s.IMPORTO = 0;
    }
    s.TIPOSC = r.Tipo.trimmed().toUpper();
    s.Pagato = TestoIndicaPagato(r.Pagato) ? QLatin1Char('P') : QLatin1Char(' ');
    s.DataPag = TestoVuoto(r.DataPag) ? 0 : CodificaDataTesto(r.DataPag);
    s.NotePag = r.Note;
    scadenze.append(s);
  }
  return scadenze;
}

// Looks at the first fino rows at most; a larger number is cut off at the end of the list.
TotaliScadenze CalcolaTotaliScadenze(const QList<RigaScadenza>& righe, int fino) {
  TotaliScadenze t;
  for (int i = 0; i < fino && i < righe.size(); ++i) {
    const RigaScadenza& r = righe.at(i);
    // A row without an amount is left out of the counts as well as the sums.
    if (TestoVuoto(r.Importo)) continue;
    bool errore = false;
    const double v = ConvertiRealeFlag(r.Importo, CodFormatoScadenze, errore);
    if (TestoIndicaPagato(r.Pagato)) {
      ++t.pagate;
      // An unreadable amount still counts as an entry but adds nothing: a paid 100 and an unpaid
      // unreadable one give 1 paid for 100 and 1 unpaid for 0.
      t.importoPagate += errore ? 0 : v;
    } else {
      ++t.nonPagate;
      t.importoNonPagate += errore ? 0 : v;
    }
  }
  return t;
}

TFormScaden::TFormScaden(QWidget* genitore, bool modificabile, bool avviso, const QString& help)
    : FinestraModale(genitore, "TFormScaden", QStringLiteral("Scadenze")),
      Modificabile(modificabile),
      Avviso(avviso),
      Help(help) {
  JvSg = new platform::Griglia(this, "JvSg", 8, 101, 1, 1);
  // Stays invisible and serves as storage: it carries the hidden entries through the editing so
  // that Salva can write them back with the others.
  JvSg2 = new platform::Griglia(this, "JvSg2", 8, 4, 1, 1);
  JvSg2->setVisible(false);
  BitBtn1 = CreaControllo<QPushButton>(this, "BitBtn1", QStringLiteral("Chiudi"));
  BitBtn2 = CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("Salva"));
  BitBtn5 = CreaControllo<QPushButton>(this, "BitBtn5", QStringLiteral("Cancella"));
  Button_Pag = CreaControllo<QPushButton>(this, "Button_Pag", QStringLiteral("Segna \"Pagata\""));
  SpeedButton1 = CreaControllo<QPushButton>(this, "SpeedButton1", QStringLiteral("+1 anno"));
  SpeedButton1->setToolTip(QStringLiteral("Trasferisce la scadenza all'anno successivo"));
  SpeedButton2 = CreaControllo<QPushButton>(this, "SpeedButton2", QStringLiteral("Annuale"));
  SpeedButton2->setToolTip(QStringLiteral("Imposta annuale la scadenza attiva"));
  CheckBox_Mod = CreaControllo<QCheckBox>(this, "CheckBox_Mod", QStringLiteral("Modifica"));
  Label13 = CreaControllo<QLabel>(this, "Label13", QString());
  auto etichetta = [this](const char* nome, const QString& testo = QString()) {
    return CreaControllo<QLabel>(this, nome, testo);
  };
  Label_nPag = etichetta("Label_nPag");
  Label_nNon = etichetta("Label_nNon");
  Label_nTot = etichetta("Label_nTot");
  Label7 = etichetta("Label7");
  Label9 = etichetta("Label9");
  Label11 = etichetta("Label11");
  auto* pannello =
      Contenitore(platform::LayoutRiga({BitBtn5, Button_Pag, SpeedButton1, SpeedButton2,
                                        CheckBox_Mod, platform::Elastico{}, BitBtn2, BitBtn1}));
  ImpostaPannello(pannello);
  platform::LayoutFinestra(
      this,
      {platform::LayoutRiga({etichetta("Label12", QStringLiteral("Elenco Prossime Scadenze")),
                             Label13, platform::Elastico{}}),
       JvSg, JvSg2,
       platform::LayoutRiga({etichetta("Label2", QStringLiteral("Pagate")), Label_nPag, Label7,
                             platform::Spazio{20},
                             etichetta("Label3", QStringLiteral("Non pagate")), Label_nNon, Label9,
                             platform::Spazio{20}, etichetta("Label4", QStringLiteral("Sommano")),
                             Label_nTot, Label11, platform::Elastico{}}),
       pannello});
  resize(960, 560);
  const QStringList titoli = {QString(),
                              QStringLiteral("Data"),
                              QStringLiteral("Descrizione"),
                              QStringLiteral("Importo"),
                              QStringLiteral("Tipo"),
                              QStringLiteral("P"),
                              QStringLiteral("Data Pag."),
                              QStringLiteral("Annotazioni")};
  JvSg->Modello().ImpostaRiga(0, titoli);
  JvSg2->Modello().ImpostaRiga(0, titoli);
  const int larghezze[8] = {60, 90, 330, 100, 80, 30, 90, 150};
  for (int c = 0; c < 8; ++c) JvSg->ImpostaLarghezzaColonna(c, larghezze[c]);
  JvSg->ImpostaAllineamento(ColImporto, Qt::AlignRight);
  Label13->setText(QStringLiteral("Scadenzario: ") + DescrScadenzarioCorrente);
  QString caption;
  PrefissoCaption(QStringLiteral("Scadenzario ") + DescrScadenzarioCorrente, caption);
  setWindowTitle(caption);
  ImpostaModo();
  Riempi();
  // The grid is filled before cellChanged is connected below, so loading does not count as an
  // edit.
  Modificato = false;
  ImpostaAspettoGriglia(*JvSg);
  // Takes the state of the date from the marks that Giorno put in the first column: reddish for
  // past dates, greenish for the working date. Each tint has two shades so that the striping
  // remains. Colours are written as blue, green, red.
  JvSg->ColoraCella = [this](int colonna, int riga, platform::AspettoCella& a) {
    const QString giorno = JvSg->Cella(ColGiorno, riga);
    int sfondo = riga % 2 == 1 ? 0xFFFFFF : ColoreRigheAlterne;
    if (giorno.contains(QLatin1Char('<')))
      sfondo = riga % 2 == 1 ? 0xEAEAFF : 0xD2D2FF;
    else if (giorno.contains(QLatin1Char('=')))
      sfondo = riga % 2 == 1 ? 0xE1FFE1 : 0xCAFFCA;
    if (colonna == ColImporto) sfondo = CambiaLuminosita(sfondo, -6);
    const int testo = colonna == ColData                              ? 0x800000
                      : colonna == ColImporto                         ? 0x000080
                      : colonna == ColPagato || colonna == ColDataPag ? 0x0000FF
                                                                      : 0;
    const bool centro = colonna == ColGiorno || colonna == ColData || colonna == ColPagato ||
                        colonna == ColDataPag || riga == 0;
    DisegnaCellaGrigliaJv(*JvSg, colonna, riga, centro, colonna == ColImporto, a, sfondo, testo,
                          -1);
  };
  // Brings typed text into its standard form. Changes to the heading or in reading mode are
  // ignored.
  connect(JvSg, &platform::Griglia::cellChanged, this, [this](int riga, int colonna) {
    if (!Modificabile || riga < 1) return;
    Modificato = true;
    const QString testo = JvSg->Cella(colonna, riga);
    QString nuovo = testo;
    if (colonna == ColData && !TestoVuoto(testo)) nuovo = ControllaData(testo);
    if (colonna == ColTipo) nuovo = testo.toUpper();
    if (colonna == ColPagato) nuovo = TestoIndicaPagato(testo) ? QStringLiteral("P") : QString();
    if (colonna == ColDataPag) nuovo = ControllaDataSePiena(testo);
    // Writing only when the text differs keeps the handler from calling itself without end: a pass
    // that finds the standard form writes nothing.
    if (nuovo != testo) JvSg->ImpostaCella(colonna, riga, nuovo);
    // The day's name depends on the date and must follow it, or the row would keep the colour of
    // the old date.
    if (colonna == ColData) JvSg->ImpostaCella(ColGiorno, riga, Giorno(nuovo));
    if (colonna == ColImporto || colonna == ColPagato) CalcolaTotali();
  });
  connect(JvSg, &platform::Griglia::currentCellChanged, this, [this] { CalcolaTotali(); });
  connect(BitBtn2, &QPushButton::clicked, this, &TFormScaden::BitBtn2Click);
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
  // Empties the row but leaves it in place; the gap goes when the entries are saved.
  connect(BitBtn5, &QPushButton::clicked, this, [this] {
    const int riga = JvSg->currentRow();
    if (riga < 1) return;
    for (int c = 0; c < 8; ++c) JvSg->ImpostaCella(c, riga, QString());
    Modificato = true;
    CalcolaTotali();
  });
  connect(Button_Pag, &QPushButton::clicked, this, [this] {
    const int riga = JvSg->currentRow();
    if (riga < 1) return;
    JvSg->ImpostaCella(ColPagato, riga, QStringLiteral("P"));
    // The payment date is the working date, not the computer's date.
    JvSg->ImpostaCella(ColDataPag, riga, FormattaData(GiornoLavoro, MeseLavoro, AnnoLavoro));
    CalcolaTotali();
  });
  // The entry is moved, not copied, and loses its P because the next year's date is still to be
  // paid. A row without a readable date is left alone.
  connect(SpeedButton1, &QPushButton::clicked, this, [this] {
    const int riga = JvSg->currentRow();
    int g = 0, m = 0, a = 0;
    if (riga < 1 || !LeggiData(JvSg->Cella(ColData, riga), g, m, a)) return;
    AnnoSuccessivoScadenza(g, m, a);
    JvSg->ImpostaCella(ColData, riga, FormattaData(g, m, a));
    JvSg->ImpostaCella(ColPagato, riga, QString());
  });
  connect(SpeedButton2, &QPushButton::clicked, this, [this] {
    if (JvSg->currentRow() >= 1)
      JvSg->ImpostaCella(ColTipo, JvSg->currentRow(), QStringLiteral("ANNUALE"));
  });
  // Connected to clicked, not toggled, so that unticking the box below after a refused lock does
  // not start the handler again.
  connect(CheckBox_Mod, &QCheckBox::clicked, this, [this](bool spuntata) {
    // Once the lock is held, later clicks change nothing: unticking does not return to reading
    // mode.
    if (!spuntata || !PercorsoBlocco.isEmpty()) return;
    if (!BloccaArchivio(PercorsoFileScadenze(), QStringLiteral("Scadenze"))) {
      CheckBox_Mod->setChecked(false);
      return;
    }
    // Kept so that MostraScadenze can release the lock after the window is gone. An empty path
    // means that the window took no lock itself.
    PercorsoBlocco = PercorsoFileScadenze();
    Modificabile = true;
    ImpostaModo();
  });
}

// Runs at construction and again when "Modifica" obtains the lock, so whatever depends on the mode
// belongs here.
void TFormScaden::ImpostaModo() {
  BitBtn2->setText(Modificabile ? QStringLiteral("Salva") : QStringLiteral("Avanti"));
  BitBtn2->setToolTip(
      Modificabile
          ? QStringLiteral("Salva le modifiche effettuate sulle scadenze")
          : QStringLiteral("Visualizza eventuali altre scadenze relative ad altri scadenzari"));
  JvSg->ImpostaModifica(Modificabile);
  for (QWidget* w :
       std::initializer_list<QWidget*>{BitBtn5, Button_Pag, SpeedButton1, SpeedButton2})
    w->setVisible(Modificabile);
  // The same button saves when editing and moves on when reading a notice; in plain reading it has
  // no use and is hidden.
  BitBtn2->setVisible(Modificabile || Avviso);
  BitBtn2->setDefault(Avviso);
  Label13->setVisible(Avviso);
  CheckBox_Mod->setVisible(Avviso);
}

void TFormScaden::ImpostaRiga(platform::Griglia& griglia, int riga, const RigaScadenza& r) {
  griglia.Modello().ImpostaRiga(riga, {Giorno(r.Data), r.Data, r.Descrizione, r.Importo, r.Tipo,
                                       r.Pagato, r.DataPag, r.Note});
}

// Counts first and fills afterwards, so the grids get their final size before any row is written.
void TFormScaden::Riempi() {
  int visibili = 0, nascoste = 0;
  for (const RecGSCA& s : std::as_const(ElencoScadenze)) (s.Nascondi3 ? nascoste : visibili)++;
  platform::AggiornamentoGriglia b1(*JvSg);
  platform::AggiornamentoGriglia b2(*JvSg2);
  // One heading row and 100 free rows for new entries: with 3 visible entries there are 104 rows,
  // of which 4 to 103 are free.
  JvSg->setRowCount(visibili + 101);
  JvSg2->setRowCount(nascoste + 4);
  SvuotaRigheGriglia(*JvSg, 1);
  SvuotaRigheGriglia(*JvSg2, 1);
  int r1 = 1, r2 = 1;
  for (const RecGSCA& s : std::as_const(ElencoScadenze)) {
    if (s.Nascondi3)
      ImpostaRiga(*JvSg2, r2++, RigaDaScadenza(s));
    else
      ImpostaRiga(*JvSg, r1++, RigaDaScadenza(s));
  }
  // r1 now points to the first free row, where a new entry can be typed at once.
  JvSg->setCurrentCell(r1, ColData);
  CalcolaTotali();
}

// Returns rows 1 to the last one with a description or an amount, including blank rows in between.
// Element i is therefore grid row i + 1, which Salva uses to find a wrong row. If there is no such
// row the list is empty.
QList<RigaScadenza> TFormScaden::Righe(const platform::Griglia& g) const {
  QList<RigaScadenza> righe;
  int ultima = 0;
  for (int r = g.rowCount() - 1; r >= 1 && ultima == 0; --r)
    if (!TestoVuoto(g.Cella(ColDescr, r)) || !TestoVuoto(g.Cella(ColImporto, r))) ultima = r;
  for (int r = 1; r <= ultima; ++r)
    righe.append({g.Cella(ColData, r), g.Cella(ColDescr, r), g.Cella(ColImporto, r),
                  g.Cella(ColTipo, r), g.Cella(ColPagato, r), g.Cella(ColDataPag, r),
                  g.Cella(ColNote, r)});
  return righe;
}

// Sums the visible grid only; hidden entries are not in the labels. It also sets "Segna Pagata",
// which needs a date and no payment mark in the current row, and so it runs on each move of the
// cursor too.
void TFormScaden::CalcolaTotali() {
  const QList<RigaScadenza> righe = Righe(*JvSg);
  const TotaliScadenze t = CalcolaTotaliScadenze(righe, int(righe.size()));
  Label_nPag->setText(InteroTestoVuoto(t.pagate));
  Label_nNon->setText(InteroTestoVuoto(t.nonPagate));
  Label_nTot->setText(InteroTestoVuoto(t.pagate + t.nonPagate));
  Label7->setText(TestoImporto(t.importoPagate));
  Label9->setText(TestoImporto(t.importoNonPagate));
  Label11->setText(TestoImporto(t.importoPagate + t.importoNonPagate));
  const int riga = JvSg->currentRow();
  Button_Pag->setEnabled(riga >= 1 && TestoVuoto(JvSg->Cella(ColPagato, riga)) &&
                         !TestoVuoto(JvSg->Cella(ColData, riga)));
}

bool TFormScaden::Salva() {
  // Closes a cell still being edited first; otherwise its last text would be missing from the rows
  // read next.
  JvSg->ConcludiModifica();
  QList<RigaScadenza> righe = Righe(*JvSg);
  const int visibili = int(righe.size());
  // Hidden rows go after the visible ones, so an index below visibili belongs to the visible grid.
  righe += Righe(*JvSg2);
  int rigaErrata = -1;
  bool numeroErrato = false;
  QList<RecGSCA> scadenze = ScadenzeDaRighe(righe, rigaErrata, numeroErrato);
  if (rigaErrata >= 0) {
    MostraErrore(QStringLiteral("data errata"));
    // With 5 visible rows, index 2 moves the cursor to grid row 3, while index 5 is the first
    // hidden row and has no place to show.
    if (rigaErrata < visibili) JvSg->setCurrentCell(rigaErrata + 1, ColData);
    return false;
  }
  // Replaced only after all rows were converted, so a wrong date leaves the global list as it was.
  // If writing fails, Modificato stays set and closing still asks.
  ElencoScadenze = scadenze;
  if (!SalvaScadenze()) return false;
  ScriviLog(LogScadenze, QStringLiteral("Mod. ") + windowTitle(), 27);
  // Shown after the save because the entries are already stored, with zero in place of the
  // unreadable amounts.
  if (numeroErrato) MostraErrore(QStringLiteral("Dati numerici errati"));
  Modificato = false;
  return true;
}

// In reading mode nothing is written, yet Salvato becomes true: MostraScadenze then returns true
// for "Avanti" as well, and false tells the caller that the window was simply closed.
void TFormScaden::BitBtn2Click() {
  if (Modificabile && !Salva()) return;
  Modificato = false;
  Salvato = true;
  chiudendo_ = true;
  accept();
}

// Both accept and reject end here, so the question about unsaved changes covers each of them. If
// the answer or the save fails, the return keeps the window open. chiudendo_ skips the question
// when BitBtn2Click has already dealt with the changes.
void TFormScaden::done(int esito) {
  if (!chiudendo_ &&
      !SalvaModificheAllaChiusura(Modificato && Modificabile, Salvato, [this] { return Salva(); }))
    return;
  chiudendo_ = true;
  FinestraModale::done(esito);
}

// Runs the window on the book already loaded and returns Salvato. It releases only a lock taken
// inside the window; a lock taken by the caller beforehand remains the caller's to release.
bool MostraScadenze(bool modificabile, bool avviso, const QString& help) {
  bool salvato = false;
  QString blocco;
  {
    TFormScaden finestra(nullptr, modificabile, avviso, help);
    platform::MostraModale(finestra);
    salvato = finestra.Salvato;
    blocco = finestra.PercorsoBlocco;
  }
  if (!blocco.isEmpty()) SbloccaArchivio(blocco);
  return salvato;
}

}  // namespace qo
