/*
 * Adds up the cash journal's movements into a table of labelled totals, then turns the table into
 * grid rows and chart labels. CaricaMovimentiAnalisi reads the active account's cards into a list,
 * AccumulaMovimentiAnalisi adds the list into a TabellaAnalisi, and the processing functions
 * rewrite that table in place until RigheGrigliaAnalisi formats it. Codes can be merged only while
 * the labels still hold codes, so ElaboraTabellaAnalisiPrima has to run before
 * SostituisciDescrizioniAnalisi. Loading and the code descriptions both depend on the globally
 * active account. The last part converts the window's parameters to and from lines of a fixed
 * order.
 */
#include "cashjournal/journal_analysis.h"

#include "analysis/charts/analysis_parameters.h"
#include "analysis/charts/time_grouping.h"
#include "cashjournal/active_account.h"
#include "cashjournal/journal_files.h"
#include "cashjournal/journal_search.h"
#include "cashjournal/monthly_card.h"
#include "cashjournal/movement_codes.h"
#include "cashjournal/period_movements.h"
#include "cashjournal/posting.h"
#include "foundation/dates/dates.h"
#include "foundation/files/io_checks.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/settings_files.h"
#include "foundation/text/number_format.h"
#include "foundation/text/number_texts.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/percentages.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"

#include <cmath>

namespace qo {

QDate DataDalAnalisi;
QDate DataAlAnalisi;
int AnnoAnalisi = 0;
bool PrimaAperturaAnalisiOk = true;

void AzzeraStatoAnalisiPrimaNota() {
  DataDalAnalisi = QDate();
  DataAlAnalisi = QDate();
  AnnoAnalisi = 0;
  PrimaAperturaAnalisiOk = true;
}

int TabellaAnalisi::UltimaUsata() const {
  // Searches from the top because blank rows may lie between used ones. The loops that use this
  // result stop here, so a value above the last label is not seen; an empty table still gives row
  // 1.
  for (int p = PosizioniAnalisi; p >= 1; --p)
    if (!TestoVuoto(Pos[p].Etichetta)) return p;
  return 1;
}

void TabellaAnalisi::Svuota() {
  // Resets the elements and keeps the vector's size, since the other functions index up to
  // PosizioniAnalisi without checking it.
  for (PosizioneAnalisi& p : Pos) p = PosizioneAnalisi{};
}

int RaggruppamentoValido(int raggruppamento) {
  return raggruppamento >= 0 && raggruppamento <= RagGiorno ? raggruppamento : RagMese;
}

QString VoceRaggruppamentoAnalisi(int raggruppamento) {
  // Indexed by the grouping's number, so the order must follow RaggruppamentoAnalisi.
  static const char* const voci[] = {
      "Totali Mese",     "gg Settimana", "Quindicina", "Mese",  "TrimestreAnalisi",
      "SemestreAnalisi", "Anno",         "Codici",     "Conti", "Giorno"};
  return QString::fromLatin1(voci[RaggruppamentoValido(raggruppamento)]);
}

QString TitoloRaggruppamentoAnalisi(int raggruppamento) {
  const int r = RaggruppamentoValido(raggruppamento);
  return r == RagTotaliMese ? QStringLiteral("Totali x Mese") : VoceRaggruppamentoAnalisi(r);
}

QString NomeMisuraAnalisi(int misura) {
  if (misura == MisEntrate) return QStringLiteral("Entrate");
  if (misura == MisUscite) return QStringLiteral("Uscite");
  // Both balance measures, and an unknown index too, end here.
  return QStringLiteral("Saldo");
}

namespace {

// The time grouping of a period grouping; "Codici" and "Conti" have none.
bool TempoDiRaggruppamento(int raggruppamento, RaggruppamentoTempo& tempo) {
  // Covers groupings 0 to 6 by index. RagGiorno is 9, past the end of this table, and is therefore
  // chosen by hand below, after codes and accounts (7 and 8) have left.
  static constexpr RaggruppamentoTempo tempi[] = {
      RaggruppamentoTempo::TotaliMese, RaggruppamentoTempo::GiornoSettimana,
      RaggruppamentoTempo::Quindicina, RaggruppamentoTempo::Mese,
      RaggruppamentoTempo::Trimestre,  RaggruppamentoTempo::Semestre,
      RaggruppamentoTempo::Anno};
  const int r = RaggruppamentoValido(raggruppamento);
  if (r == RagCodici || r == RagConti) return false;
  tempo = r == RagGiorno ? RaggruppamentoTempo::Giorno : tempi[r];
  return true;
}

}  // namespace

int PosizioneMovimentoAnalisi(const MovAnalisi& mov, int raggruppamento, int g0, int m0, int a0) {
  RaggruppamentoTempo tempo = RaggruppamentoTempo::Mese;
  // Codes and accounts have no position in time; 0 is below the first valid position, so it reads
  // as out of range.
  if (!TempoDiRaggruppamento(raggruppamento, tempo)) return 0;
  return SlotTempo(tempo, mov.Giorno, mov.Mese, mov.Anno, PeriodoAnalisi{g0, m0, a0}, false);
}

QString EtichettaMovimentoAnalisi(const MovAnalisi& mov, int raggruppamento,
                                  bool annoQuattroCifre) {
  RaggruppamentoTempo tempo = RaggruppamentoTempo::Mese;
  if (TempoDiRaggruppamento(raggruppamento, tempo))
    return EtichettaTempo(tempo, mov.Giorno, mov.Mese, mov.Anno, annoQuattroCifre, false);
  // The same trimming and upper case as the key in AccumulaMovimentiAnalisi; the two must stay
  // alike or one code would have two spellings.
  return (RaggruppamentoValido(raggruppamento) == RagCodici ? mov.Codice : mov.Conto)
      .trimmed()
      .toUpper();
}

void AccumulaMovimentiAnalisi(const QList<MovAnalisi>& movimenti, const OpzioniAnalisi& opzioni,
                              TabellaAnalisi& tabella, bool& messaggioConsentito) {
  const int rag = RaggruppamentoValido(opzioni.Raggruppamento);
  // A ticked filter with a blank pattern filters nothing.
  const bool filtro = opzioni.FiltroCodice && !TestoVuoto(opzioni.Modello);
  // Both errors share one allowance, held by the caller, so a run over several lists shows a
  // single message. The movement concerned is left out and the loop goes on.
  const auto segnala = [&](const QString& testo) {
    if (!messaggioConsentito) return;
    messaggioConsentito = false;
    MostraErrore(testo);
  };
  for (const MovAnalisi& mov : movimenti) {
    if (opzioni.Misura == MisEntrate && !mov.Entrata) continue;
    if (opzioni.Misura == MisUscite && mov.Entrata) continue;
    // A zero amount is dropped before it can claim a row or raise Conteggio, so it does not lower
    // the averages.
    if (!DiversoDaZero(mov.Valore)) continue;
    // Skips when the match result equals Diversi: without Diversi a code that does not match is
    // dropped (false == false), with it a code that matches is dropped (true == true).
    if (filtro && CodiceCorrispondeModello(mov.Codice, opzioni.Modello) == opzioni.Diversi)
      continue;
    int posizione = 0;
    if (rag == RagCodici || rag == RagConti) {
      const QString chiave = (rag == RagCodici ? mov.Codice : mov.Conto).trimmed().toUpper();
      // Rows fill from position 1 in order of first appearance: the search stops at the row that
      // already has this key, or else at the first blank one, which takes it.
      for (int p = 1; p <= PosizioniAnalisi; ++p) {
        const QString& etichetta = tabella.Pos[p].Etichetta;
        if (etichetta == chiave || TestoVuoto(etichetta)) {
          posizione = p;
          break;
        }
      }
      if (posizione == 0) {
        segnala(QStringLiteral("Superata lista tabella analisi"));
        continue;
      }
      tabella.Pos[posizione].Etichetta = chiave;
    } else {
      // Here the position follows from the date, so periods without movements leave blank rows
      // between the used ones; TogliRigheVuoteAnalisi deals with them later.
      posizione =
          PosizioneMovimentoAnalisi(mov, rag, opzioni.Giorno0, opzioni.Mese0, opzioni.Anno0);
      if (posizione < 1 || posizione > PosizioniAnalisi) {
        segnala(QStringLiteral("Dato fuori intervallo"));
        continue;
      }
      if (TestoVuoto(tabella.Pos[posizione].Etichetta))
        tabella.Pos[posizione].Etichetta =
            EtichettaMovimentoAnalisi(mov, rag, opzioni.AnnoQuattroCifre);
    }
    PosizioneAnalisi& p = tabella.Pos[posizione];
    // Amounts carry no direction of their own. With a single direction they add up as they are; in
    // a balance an outflow is subtracted, so 100 in and 30 out give 70, while the outflow measure
    // alone gives 30.
    const bool somma = opzioni.Misura == MisEntrate || opzioni.Misura == MisUscite || mov.Entrata;
    p.Valore += somma ? mov.Valore : -mov.Valore;
    ++p.Conteggio;
  }
}

// Without tutte only the blank rows before the first label go, so gaps inside the period stay
// visible. With labels at 3 and 5, tutte leaves rows 1 and 2; otherwise they move to 1 and 3, with
// row 2 blank.
void TogliRigheVuoteAnalisi(TabellaAnalisi& tabella, bool tutte) {
  const int n = tabella.UltimaUsata();
  std::vector<PosizioneAnalisi> tenute;
  bool trovataPiena = false;
  for (int p = 1; p <= n; ++p) {
    const bool vuota = TestoVuoto(tabella.Pos[p].Etichetta);
    if (!vuota) trovataPiena = true;
    if (vuota && (tutte || !trovataPiena)) continue;
    tenute.push_back(tabella.Pos[p]);
  }
  // Writes the kept rows back from position 1 and clears the rest up to the old end, so no moved
  // row remains twice.
  for (int p = 1; p <= n; ++p)
    tabella.Pos[p] = p - 1 < int(tenute.size()) ? tenute[p - 1] : PosizioneAnalisi{};
}

// Unlike TogliRigheVuoteAnalisi, a row with a blank label survives here if it has a value, so no
// amount is lost from the total.
void CompattaTabellaAnalisi(TabellaAnalisi& tabella) {
  const int n = tabella.UltimaUsata();
  std::vector<PosizioneAnalisi> tenute;
  for (int p = 1; p <= n; ++p)
    if (!(TestoVuoto(tabella.Pos[p].Etichetta) && UgualeAZero(tabella.Pos[p].Valore)))
      tenute.push_back(tabella.Pos[p]);
  for (int p = 1; p <= n; ++p)
    tabella.Pos[p] = p - 1 < int(tenute.size()) ? tenute[p - 1] : PosizioneAnalisi{};
}

bool RaggruppaCodiciAnalisi(TabellaAnalisi& tabella, const std::array<bool, 5>& caratteriUguali) {
  const int n = tabella.UltimaUsata();
  bool unito = false;
  // Compares just the ticked positions. With the first two ticked, EIF01 and EIV01 agree while
  // EV101 does not; with none ticked any two codes agree and the table shrinks to one row.
  // CodiceCinque must give at least five characters for at(i).
  const auto concordano = [&](const QString& a, const QString& b) {
    const QString x = CodiceCinque(a), y = CodiceCinque(b);
    for (int i = 0; i < 5; ++i)
      if (caratteriUguali[i] && x.at(i) != y.at(i)) return false;
    return true;
  };
  for (int p = 1; p <= n; ++p) {
    if (TestoVuoto(tabella.Pos[p].Etichetta)) continue;
    for (int q = p + 1; q <= n; ++q) {
      if (TestoVuoto(tabella.Pos[q].Etichetta)) continue;
      if (!concordano(tabella.Pos[p].Etichetta, tabella.Pos[q].Etichetta)) continue;
      // The earlier row keeps its label and takes over value and count, so a later average covers
      // the movements of all the merged codes.
      tabella.Pos[p].Valore += tabella.Pos[q].Valore;
      tabella.Pos[p].Conteggio += tabella.Pos[q].Conteggio;
      // The blank label makes both loops pass over this row from now on, so its amount cannot be
      // added twice.
      tabella.Pos[q] = PosizioneAnalisi{};
      unito = true;
    }
  }
  if (unito) CompattaTabellaAnalisi(tabella);
  return unito;
}

void DividiImportiAnalisi(TabellaAnalisi& tabella, double divisore) {
  // A zero divisor leaves the amounts as they are.
  if (UgualeAZero(divisore)) return;
  const int n = tabella.UltimaUsata();
  for (int p = 1; p <= n; ++p) tabella.Pos[p].Valore /= divisore;
}

void MediaImportiAnalisi(TabellaAnalisi& tabella) {
  const int n = tabella.UltimaUsata();
  for (int p = 1; p <= n; ++p) {
    PosizioneAnalisi& pos = tabella.Pos[p];
    // Rows kept for empty periods have a count of 0 and would otherwise divide by zero. The value
    // may already have been divided: 300 from 3 movements with divisor 10 becomes 30, then an
    // average of 10.
    pos.Valore = pos.Conteggio == 0 ? 0.0 : pos.Valore / pos.Conteggio;
  }
}

void ElaboraTabellaAnalisiPrima(TabellaAnalisi& tabella, const OpzioniAnalisi& opzioni) {
  // Merging comes after the blank rows are gone and compacts the table again itself.
  TogliRigheVuoteAnalisi(tabella, opzioni.TogliVuote);
  if (RaggruppamentoValido(opzioni.Raggruppamento) == RagCodici && opzioni.UnisciCodici)
    RaggruppaCodiciAnalisi(tabella, opzioni.CaratteriUguali);
  if (opzioni.Dividi) DividiImportiAnalisi(tabella, opzioni.Divisore);
}

void ElaboraTabellaAnalisiDopo(TabellaAnalisi& tabella, const OpzioniAnalisi& opzioni) {
  if (opzioni.Media) MediaImportiAnalisi(tabella);
}

void SostituisciDescrizioniAnalisi(TabellaAnalisi& tabella, int raggruppamento,
                                   const QStringList& conti) {
  const int rag = RaggruppamentoValido(raggruppamento);
  const int n = tabella.UltimaUsata();
  if (rag == RagConti) {
    for (int p = 1; p <= n; ++p)
      if (!TestoVuoto(tabella.Pos[p].Etichetta))
        tabella.Pos[p].Etichetta = DescrizioneContoDaTesto(tabella.Pos[p].Etichetta);
    return;
  }
  if (rag != RagCodici) return;
  // Loads the codes file of whichever account is active, replaces the labels found in it and
  // empties the shared list again. A label with no match stays a code.
  const auto sostituisci = [&] {
    CaricaCodiciMov(PercorsoCodiciMov(), true);
    for (int p = 1; p <= n; ++p) {
      QString& etichetta = tabella.Pos[p].Etichetta;
      // Loaded codes are cut to five characters, so a longer label is a description put in from an
      // earlier account's file and must not be looked up again.
      if (TestoVuoto(etichetta) || etichetta.size() > 5) continue;
      for (const RecCodMov& c : std::as_const(ListaCodiciMov))
        if (c.Codice == etichetta) {
          etichetta = c.Descrizione;
          break;
        }
    }
    SvuotaCodiciMov();
  };
  if (conti.isEmpty()) {
    sostituisci();
    return;
  }
  // The loop changes the global active account to reach each codes file. Keep the restore below on
  // every way out, or the rest of the program would go on with the last account analysed.
  TSaveContoAttivo salvato;
  SalvaContoAttivo(salvato);
  for (const QString& conto : conti) {
    ImpostaContoAttivo(conto);
    sostituisci();
  }
  RipristinaContoAttivo(salvato);
}

std::vector<QStringList> RigheGrigliaAnalisi(const TabellaAnalisi& tabella, int raggruppamento,
                                             int misura) {
  const int n = tabella.UltimaUsata();
  std::vector<double> valori(n + 1);
  // The total is taken before the running balance replaces the values, since adding up running
  // figures would count the early rows repeatedly.
  double totale = 0;
  for (int p = 1; p <= n; ++p) {
    valori[p] = tabella.Pos[p].Valore;
    totale += valori[p];
  }
  if (misura == MisSaldoTotale) {
    double corrente = 0;
    for (int p = 1; p <= n; ++p) {
      corrente += valori[p];
      // Zero rows stay zero instead of repeating the balance: 100, 0, -40 becomes 100, 0, 60. The
      // shares are then worked out from these running figures against the plain total of 60.
      if (DiversoDaZero(valori[p])) valori[p] = corrente;
    }
  }
  std::vector<QStringList> righe;
  righe.push_back({TitoloRaggruppamentoAnalisi(raggruppamento), NomeMisuraAnalisi(misura),
                   QStringLiteral("%"), QStringLiteral("Grafico"), QStringLiteral("N.")});
  for (int p = 1; p <= n; ++p) {
    const QString etichetta = tabella.Pos[p].Etichetta;
    const QString valore = ImportoPn(valori[p], true);
    QString percentuale;
    PercentualeTesto(true, percentuale, totale, valori[p]);
    // The chart column starts as "Si" for a row with a label or a printed amount; rows blank in
    // both get "No".
    const bool pieno = !TestoVuoto(etichetta) || !TestoVuoto(valore);
    righe.push_back({etichetta, valore, percentuale,
                     pieno ? QStringLiteral("Si") : QStringLiteral("No"), QString::number(p)});
  }
  QString cento;
  PercentualeTesto(true, cento, totale, totale);
  righe.push_back(
      {QStringLiteral("-   Totale"), ImportoPn(totale, true), cento, QString(), QString()});
  return righe;
}

int CaricaMovimentiAnalisi(const QDate& da, const QDate& a, bool finestraAnnua, int chiaveDa,
                           int chiaveA, QList<MovAnalisi>& movimenti) {
  int presi = 0;
  const auto aggiungi = [&](const RecMovPn& mov, int g, int m, int y) {
    if (finestraAnnua) {
      // Putting each date in 2000, a leap year, compares day and month alone and keeps 29 February
      // valid. A window from 1 March to 30 June thus selects those months in every year loaded;
      // chiaveDa must not exceed chiaveA, or no row passes.
      const int chiave = CodificaDataValida(g, m, 2000);
      if (chiave < chiaveDa || chiave > chiaveA) return;
    }
    MovAnalisi r;
    r.Valore = mov.Importo;
    r.Giorno = g;
    r.Mese = m;
    r.Anno = y;
    // Account number and kind come from the active account, not from the card row, so the right
    // account must be active before the call. Rows are appended, which lets one list collect
    // several accounts.
    r.Conto = NumContoAttivo.left(5);
    r.Tipo = TipContoAttivo;
    r.Codice = mov.Codice.left(5);
    r.Entrata = CodMovEntrata(mov.Codice);
    movimenti.append(r);
    ++presi;
  };
  PerOgniMovimentoNelPeriodo(da, a, [&aggiungi](const RecMovPn& mov, int mese, int anno) {
    aggiungi(mov, mov.Giorno, mese, anno);
  });
  return presi;
}

int ValoriPerSerieGrafico(int modoGrafico, int righeSegnate, int raggruppamento) {
  if (modoGrafico == 1 || modoGrafico == 4) return righeSegnate;
  RaggruppamentoTempo tempo = RaggruppamentoTempo::Mese;
  // Codes and accounts have no time cycle to split into series, hence 0.
  return TempoDiRaggruppamento(raggruppamento, tempo) ? ValoriSerieTempo(tempo) : 0;
}

QString EtichettaGraficoAnalisi(const QString& etichetta, int tipoEtichetta, int raggruppamento,
                                int lunghezza) {
  QString t = etichetta;
  const int rag = RaggruppamentoValido(raggruppamento);
  // A negative length would make left() return the whole text, so it is raised to 0; the label is
  // then empty and becomes "*".
  if (tipoEtichetta == 2 && (rag == RagCodici || rag == RagConti))
    t = t.left(std::max(0, lunghezza)).trimmed();
  return TestoVuoto(t) ? QStringLiteral("*") : t;
}

// --- Saved parameters.

namespace {

const QDate OrigineGiorniAnalisi(1899, 12, 30);

}  // namespace

double NumeroDaData(const QDate& data) {
  // Day 1 is 31/12/1899 and 1/1/2000 is 36526. An invalid date is written as 0, which is also the
  // number of 30/12/1899.
  return data.isValid() ? double(OrigineGiorniAnalisi.daysTo(data)) : 0.0;
}

QDate DataDaNumero(double numero) {
  // The test comes before the conversion to an integer, which is undefined for NaN or a value too
  // large. The fraction is then dropped: 36526.75 gives 1/1/2000.
  if (!std::isfinite(numero) || std::fabs(numero) > 3.0e6) return QDate();
  return OrigineGiorniAnalisi.addDays(qint64(std::floor(numero)));
}

QStringList RigheParametriAnalisiPn(const ParametriAnalisiPn& p) {
  // The lines have no names, so their order is the file format: 16 switches, the accounts, two
  // dates, three texts, three radio buttons, five indexes, six numbers and two more switches, 38
  // in all. Any change must be made in CaricaParametriAnalisiPn too.
  RigheParametriAnalisi r;
  for (bool f : {p.CheckBox_Per, p.CheckBox1, p.CheckBox10, p.CheckBox11, p.CheckBox12,
                 p.CheckBox13, p.CheckBox14, p.CheckBox2, p.CheckBox3, p.CheckBox4, p.CheckBox4aa,
                 p.CheckBox5, p.CheckBox6, p.CheckBox7, p.CheckBox8, p.CheckBox9})
    r.Interruttore(f);
  r.Testo(p.Conti);
  r.Numero(p.Dal);
  r.Numero(p.Al);
  r.Testo(p.Edit1);
  r.Testo(p.Edit2);
  r.Testo(p.Edit3);
  r.Interruttore(p.RadioButton1);
  r.Interruttore(p.RadioButton2);
  r.Interruttore(p.RadioButton3);
  for (int i : {p.RadioGroup1, p.RadioGroup2, p.RadioGroup3, p.RadioGroup4, p.RadioGroup5})
    r.Indice(i);
  for (double v :
       {p.SpinEdit_g1, p.SpinEdit_g2, p.SpinEdit_m1, p.SpinEdit_m2, p.SpinEdit1, p.SpinEdit2})
    r.Numero(v);
  r.Interruttore(p.CheckBox15);
  r.Interruttore(p.CheckBox_Vuote);
  return r.Righe(90);
}

bool SalvaParametriAnalisiPn(const QString& percorso, const ParametriAnalisiPn& p) {
  return SalvaFileParametriAnalisi(percorso, RigheParametriAnalisiPn(p));
}

bool CaricaParametriAnalisiPn(const QString& percorso, ParametriAnalisiPn& p) {
  // A bad number keeps the value the window shows.
  return CaricaParametriDaFile(percorso, p, [](LettoreParametriAnalisi& r, ParametriAnalisiPn& q) {
    // Reads in the exact order of RigheParametriAnalisiPn; one value skipped or moved would shift
    // all those after it.
    for (bool* f :
         {&q.CheckBox_Per, &q.CheckBox1, &q.CheckBox10, &q.CheckBox11, &q.CheckBox12, &q.CheckBox13,
          &q.CheckBox14, &q.CheckBox2, &q.CheckBox3, &q.CheckBox4, &q.CheckBox4aa, &q.CheckBox5,
          &q.CheckBox6, &q.CheckBox7, &q.CheckBox8, &q.CheckBox9})
      *f = r.Interruttore();
    q.Conti = r.Testo();
    // Passed by reference, unlike the texts and switches, so that the present value can stand when
    // the line is no number.
    r.Numero(q.Dal);
    r.Numero(q.Al);
    q.Edit1 = r.Testo();
    q.Edit2 = r.Testo();
    q.Edit3 = r.Testo();
    q.RadioButton1 = r.Interruttore();
    q.RadioButton2 = r.Interruttore();
    q.RadioButton3 = r.Interruttore();
    for (int* i : {&q.RadioGroup1, &q.RadioGroup2, &q.RadioGroup3, &q.RadioGroup4, &q.RadioGroup5})
      r.Indice(*i);
    for (double* v : {&q.SpinEdit_g1, &q.SpinEdit_g2, &q.SpinEdit_m1, &q.SpinEdit_m2, &q.SpinEdit1,
                      &q.SpinEdit2})
      r.Numero(*v);
    q.CheckBox15 = r.Interruttore();
    q.CheckBox_Vuote = r.Interruttore();
  });
}

}  // namespace qo
