/*
 * Turns a list of statement movements into what gets printed, summarised or deleted. One step
 * filters the list by date, register and kind of movement and can carry the removed amounts into a
 * single opening row; another drops the items already paid. Both edit the caller's list in place,
 * so whatever runs later sees only the surviving rows. The remaining code totals the list to
 * decide whether it qualifies, lays it out as fixed-width text, or appends it to a global summary
 * that keeps growing until it is cleared.
 */
#include "receivables/statement_printing.h"

#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/text/text_utils.h"
#include "receivables/statements_ledger.h"

#include <algorithm>
#include <cmath>

namespace qo {

QList<VoceRiepilogoEC> RiepilogoEC;
QDate StampaEcDaData, StampaEcAData, StampaEcFinoData;
int StampaEcSceltaOperazioni = 0;

namespace {

// Maps a date to an integer that grows with the calendar, since 372 is 12 times 31: 31/12/2023
// gives 752959 and 1/1/2024 gives 752960. Keys are only for comparing, because gaps appear after
// shorter months. An invalid date gives 0. The overload below must use the same formula.
int Chiave31(const QDate& d) {
  return d.isValid() ? d.day() + d.month() * 31 + d.year() * 372 : 0;
}
int Chiave31(const Rec_EstrConto& m) { return m.Giorno + m.Mese * 31 + m.Anno * 372; }

// The mark lives in the note itself, so marking a row destroys its text; any search in the note
// has to come first.
bool Marcato(const NodoEstrConto& n) { return n.Mov.Note == MarcaDaCancellareEC; }

}  // namespace

// The tolerance is never zero: an unset allowance falls back to 0.01, and a negative one counts by
// its size.
double AbbuonoEC(const OpzioniStampaEC& o) {
  return o.abbuono != 0.0 ? std::abs(o.abbuono) : 0.01;
}

// Only the closing dates of periods 2 and 3 are returned. Otherwise the date is invalid, and
// StampaTestoEstrattoConto leaves out its date line when given one.
QDate DataEstrattoContoEC(const OpzioniStampaEC& o) {
  if (o.periodo == 2) return o.aData;
  if (o.periodo == 3) return o.finoData;
  return {};
}

// Marks the unwanted rows, optionally recycles one of them as the opening balance, then removes
// those still marked. Returns how many rows were newly marked, less the recycled one. In mode 3
// the options describe what to delete; in the other modes they describe what to keep, so the same
// setting acts on opposite sides.
int FiltraMovimentiEC(QList<NodoEstrConto>& movimenti, const OpzioniStampaEC& o) {
  int a = 0, b = 99999999;
  const QDate oggi(AnnoLavoro, MeseLavoro, GiornoLavoro);
  switch (o.periodo) {
    case 1: b = Chiave31(oggi); break;
    case 2:
      a = Chiave31(o.daData);
      b = Chiave31(o.aData);
      break;
    case 3: b = Chiave31(o.finoData); break;
    default: break;
  }
  const bool riporta = o.riportaVisibile && o.riportaSaldo > 0;
  double dareAzz = 0.0, avereAzz = 0.0;
  int contati = 0;
  auto azzeraDare = [&](Rec_EstrConto& m) {
    if (riporta) dareAzz += m.Dare;
    m.Dare = 0.0;
  };
  auto azzeraAvere = [&](Rec_EstrConto& m) {
    if (riporta) avereAzz += m.Avere;
    m.Avere = 0.0;
  };
  // With azzera set, the amounts enter the carried totals before the row goes. A side already
  // zeroed by the caller adds nothing the second time, so nothing is counted twice.
  auto marca = [&](NodoEstrConto& n, bool azzera) {
    if (azzera) {
      azzeraDare(n.Mov);
      azzeraAvere(n.Mov);
    }
    if (!Marcato(n)) {
      ++contati;
      n.Mov.Note = MarcaDaCancellareEC;
    }
  };
  // Register numbers above 11 pass without a lookup, which keeps the index into the options within
  // 0 to 11.
  auto passaSerie = [&](const Rec_EstrConto& m) {
    if (!o.serieVisibile || o.serieTutte || m.Bollettario > 11) return true;
    return o.serie[m.Bollettario];
  };
  const QString cerca = o.descrizione.trimmed().toUpper();
  for (NodoEstrConto& n : movimenti) {
    Rec_EstrConto& m = n.Mov;
    const int k = Chiave31(m);
    const bool dentro = k >= a && k <= b;
    // Rows outside the range or the chosen registers stay untouched here. Choosing one side clears
    // just that side, so a row with an amount on the other side survives with it.
    if (o.modo == 3) {
      if (!dentro || !passaSerie(m)) continue;
      if (o.movimenti == 2) azzeraAvere(m);
      if (o.movimenti == 1) azzeraDare(m);
      const bool vuoto = std::abs(m.Dare) <= ZeroEC && std::abs(m.Avere) <= ZeroEC;
      // An empty search text selects nothing: it would otherwise take every movement of the
      // range, as 'tutti' does.
      if (o.movimenti == 0 || vuoto ||
          (o.movimenti == 3 && !cerca.isEmpty() && m.Note.toUpper().contains(cerca)))
        marca(n, true);
      continue;
    }
    // Rows of excluded registers go without entering the carried balance, and so do those after
    // the closing date. Rows before the opening date are carried.
    if (!passaSerie(m)) {
      marca(n, false);
    } else if (k < a) {
      marca(n, true);
    } else if (k > b) {
      marca(n, false);
    } else {
      if (o.movimenti == 1) azzeraAvere(m);
      if (o.movimenti == 2) azzeraDare(m);
      const bool vuoto = std::abs(m.Dare) <= ZeroEC && std::abs(m.Avere) <= ZeroEC;
      // An empty search text keeps every row here, because any string contains the empty one.
      if (((o.movimenti == 1 || o.movimenti == 2) && vuoto) ||
          (o.movimenti == 3 && !m.Note.toUpper().contains(cerca)))
        marca(n, true);
    }
  }
  // The first marked row is reused to hold the carried balance, so it takes that row's position in
  // the list. Nothing is carried when the two sides cancel out.
  if (riporta && std::abs(avereAzz - dareAzz) > ZeroEC) {
    for (NodoEstrConto& n : movimenti) {
      if (!Marcato(n)) continue;
      Rec_EstrConto& m = n.Mov;
      QDate data = o.daData;
      if (o.periodo == 1)
        data = oggi;
      else if (o.periodo == 3)
        data = o.finoData;
      else if (o.modo == 3)
        data = o.aData;
      // Without a valid date the recycled row keeps its own.
      if (data.isValid()) {
        m.Giorno = std::uint16_t(data.day());
        m.Mese = std::uint16_t(data.month());
        m.Anno = std::uint16_t(data.year());
      }
      // Replacing the note also removes the mark, which is what saves this row from the removal
      // below.
      m.Note = QStringLiteral("Saldo precedente");
      m.Descrizione.clear();
      // With 500 Dare and 200 Avere removed, choice 2 writes Dare 300, choice 3 writes Avere -300,
      // and the default keeps 500 and 200 on their own sides.
      switch (o.riportaSaldo) {
        case 2:
          m.Dare = dareAzz - avereAzz;
          m.Avere = 0.0;
          break;
        case 3:
          m.Avere = avereAzz - dareAzz;
          m.Dare = 0.0;
          break;
        default:
          m.Dare = dareAzz;
          m.Avere = avereAzz;
      }
      m.NumDoc = 0;
      m.AnnoDoc = 0;
      m.Bollettario = 0;
      m.NumProgr = 0;
      --contati;  // kept, not removed
      break;
    }
  }
  movimenti.removeIf(Marcato);
  return contati;
}

// Settles rows in two passes, first by document and then, if asked, by spreading payments over the
// invoices left. Rows are only flagged until the end, so the indexes stay valid and the order is
// kept.
void PartiteAperteEC(QList<NodoEstrConto>& movimenti, const OpzioniStampaEC& o) {
  const double t = AbbuonoEC(o);
  const qsizetype n = movimenti.size();
  std::vector<bool> saldato(static_cast<size_t>(n), false);
  // The first open row of a group decides the test: document number, year and register when it has
  // a number and year, otherwise an equal description.
  auto stessoGruppo = [](const Rec_EstrConto& a, const Rec_EstrConto& b) {
    if (a.NumDoc > 0 && a.AnnoDoc > 0)
      return b.NumDoc == a.NumDoc && b.AnnoDoc == a.AnnoDoc && b.Bollettario == a.Bollettario;
    return b.Descrizione == a.Descrizione;
  };
  for (qsizetype i = 0; i < n; ++i) {
    if (saldato[size_t(i)]) continue;
    const Rec_EstrConto& m = movimenti[i].Mov;
    std::vector<qsizetype> gruppo{i};
    double somma = m.Avere - m.Dare;
    for (qsizetype j = i + 1; j < n; ++j)
      if (!saldato[size_t(j)] && stessoGruppo(m, movimenti[j].Mov)) {
        gruppo.push_back(j);
        somma += movimenti[j].Mov.Avere - movimenti[j].Mov.Dare;
      }
    if (std::abs(somma) < t)
      for (qsizetype j : gruppo) saldato[size_t(j)] = true;
  }
  // Rows whose payment side covers their invoice side leave the list and their excess forms a
  // reserve. For a customer, invoices 100 and 50 with a payment of 60 give a reserve of 60.
  if (o.ridistribuisci) {
    auto fattura = [&](const Rec_EstrConto& m) { return o.cliente ? m.Dare : m.Avere; };
    auto pagamento = [&](const Rec_EstrConto& m) { return o.cliente ? m.Avere : m.Dare; };
    double riserva = 0.0;
    qsizetype ultimoPagamento = -1;
    for (qsizetype i = 0; i < n; ++i) {
      if (saldato[size_t(i)]) continue;
      const Rec_EstrConto& m = movimenti[i].Mov;
      if (fattura(m) <= pagamento(m)) {
        saldato[size_t(i)] = true;
        riserva += pagamento(m) - fattura(m);
        ultimoPagamento = i;
      }
    }
    // Invoices are tried in list order and closed only in full, so a later small one can close
    // while an earlier large one stays open. In the example 100 is skipped, 50 is closed and 10 is
    // left.
    if (riserva > t) {
      for (qsizetype i = 0; i < n; ++i) {
        if (saldato[size_t(i)]) continue;
        const Rec_EstrConto& m = movimenti[i].Mov;
        const double resto = fattura(m) - pagamento(m);
        if (riserva >= resto - t) {
          saldato[size_t(i)] = true;
          riserva -= resto;
        }
      }
    }
    // What is left returns as an advance on the last payment row, keeping its date. The example
    // ends with 100 open and 10 on account, a balance of 90, the same as before.
    if (riserva > t && ultimoPagamento >= 0) {
      Rec_EstrConto& m = movimenti[ultimoPagamento].Mov;
      saldato[size_t(ultimoPagamento)] = false;
      if (o.cliente) {
        m.Avere = riserva;
        m.Dare = 0.0;
      } else {
        m.Dare = riserva;
        m.Avere = 0.0;
      }
      m.Note = QStringLiteral("In acconto");
      m.Descrizione.clear();
    }
  }
  QList<NodoEstrConto> aperti;
  for (qsizetype i = 0; i < n; ++i)
    if (!saldato[size_t(i)]) aperti.append(movimenti[i]);
  movimenti = std::move(aperti);
}

// The totals are filled in even when the answer is false, and they cover every row passed in.
bool SelezionaPerSaldoEC(const QList<NodoEstrConto>& movimenti, const OpzioniStampaEC& o,
                         double& dare, double& avere) {
  dare = avere = 0.0;
  for (const NodoEstrConto& n : movimenti) {
    dare += n.Mov.Dare;
    avere += n.Mov.Avere;
  }
  if (o.selezione == 0) return true;
  const double t = AbbuonoEC(o);
  const double s = SegnoSaldoEC() * (avere - dare);
  // Choices 1 and 2 look at the balance, 5 and 6 at the two sides: with 500 on both, 2 rejects the
  // list and 5 accepts it.
  switch (o.selezione) {
    case 1: return std::abs(s) <= t;
    case 2: return std::abs(s) > t;
    case 3: return s < -o.sogliaMinore;
    case 4: return s > o.sogliaMaggiore;
    case 5: return std::abs(avere) > t || std::abs(dare) > t;
    case 6: return std::abs(avere) <= t && std::abs(dare) <= t;
    default: return true;
  }
}

// Takes avere before dare, while the stored entry has dare first; swapping two arguments would
// compile unnoticed.
void AggiungiVoceRiepilogoEC(const QString& nome, double avere, double dare) {
  RiepilogoEC.append({nome, dare, avere});
}

void LiberaRiepilogoEC() { RiepilogoEC.clear(); }

// Without movements it adds one entry and leaves contatore alone. With them, the heading, rows and
// totals share a three-digit prefix such as "007 - ", and the counter advances once per statement.
void AggiungiRiepilogoEC(const QString& nome, const QList<NodoEstrConto>& movimenti, double avere,
                         double dare, bool conMovimenti, int& contatore) {
  if (!conMovimenti) {
    AggiungiVoceRiepilogoEC(nome, avere, dare);
    return;
  }
  const QString prefisso =
      QStringLiteral("%1").arg(contatore++, 3, 10, QLatin1Char('0')) + QStringLiteral(" - ");
  AggiungiVoceRiepilogoEC(QStringLiteral("> > >  ") + prefisso + nome, 0.0, 0.0);
  for (const NodoEstrConto& n : movimenti) {
    const Rec_EstrConto& m = n.Mov;
    AggiungiVoceRiepilogoEC(prefisso + u'(' + m.Descrizione + u'-' +
                                FormattaData(m.Giorno, m.Mese, m.Anno) + QStringLiteral(") ") +
                                m.Note,
                            m.Avere, m.Dare);
  }
  // The totals are written as text with zero amounts, so adding up the entries does not count the
  // movements twice.
  if (dare != 0.0 || avere != 0.0)
    AggiungiVoceRiepilogoEC(prefisso + QStringLiteral("Totali ---> Dare ") + ImportoEC(dare) +
                                QStringLiteral("   ---> Avere ") + ImportoEC(avere),
                            0.0, 0.0);
  AggiungiVoceRiepilogoEC(QString(), 0.0, 0.0);
}

QStringList StampaTestoEstrattoConto(const QList<NodoEstrConto>& movimenti,
                                     const IntestazioneTestoEC& intestazione, const QDate& data,
                                     int caratteriRiga) {
  const QString margine(6, u' ');
  // Six characters go to the margin: a line of 80 gives a rule of 74.
  const int trattini = std::clamp(caratteriRiga - 6, 10, 239 - 6);
  const QString regola = margine + QString(trattini, u'_');
  const QStringList titoli = {QStringLiteral("Data"),       QStringLiteral("N.Doc."),
                              QStringLiteral("Operazione"), QStringLiteral("Dare"),
                              QStringLiteral("Avere"),      QStringLiteral("Saldo")};
  // The widest text of each column: a heading is never cut, nor is a figure (running balances
  // and totals included).
  int minime[6];
  for (int i = 0; i < 6; ++i) minime[i] = int(titoli[i].size());
  minime[0] = std::max(minime[0], 10);  // dd/mm/yyyy
  int ndoc = 3, oper = 15;
  double dareTot = 0.0, avereTot = 0.0;
  const auto allarga = [&](int i, const QString& testo) {
    minime[i] = std::max(minime[i], int(testo.size()));
  };
  for (const NodoEstrConto& n : movimenti) {
    ndoc = std::max(ndoc, int(n.Mov.Descrizione.size()));
    oper = std::max(oper, int(n.Mov.Note.size()));
    // Rows with a blank note are neither printed nor totalled. The printing loop below makes the
    // same test, and the two must agree or the widths would be measured on other figures.
    if (TestoVuoto(n.Mov.Note)) continue;
    dareTot += n.Mov.Dare;
    avereTot += n.Mov.Avere;
    allarga(1, n.Mov.Descrizione);
    allarga(3, ImportoEC(n.Mov.Dare, true));
    allarga(4, ImportoEC(n.Mov.Avere, true));
    allarga(5, ImportoEC(SegnoSaldoEC() * (avereTot - dareTot)));
  }
  allarga(3, ImportoEC(dareTot));
  allarga(4, ImportoEC(avereTot));
  allarga(5, ImportoEC(SegnoSaldoEC() * (avereTot - dareTot)));
  // The widths are the base widths scaled to the rule, less one blank between columns; a
  // column is never narrower than its widest text, the operation giving way first when the
  // line is short.
  const int basi[6] = {11, ndoc, oper, 13, 13, 13};
  int somma = 0;
  for (int b : basi) somma += b;
  const int disponibili = trattini - 1 - 5;
  int larghe[6];
  int totale = 0;
  // For a line of 80, 68 characters are available. With short texts the bases also sum to 68, but
  // the document column rises from 3 to 6 to fit its heading, making 71.
  for (int i = 0; i < 6; ++i) {
    larghe[i] = std::max(minime[i], int(std::lround(double(basi[i]) * disponibili / somma)));
    totale += larghe[i];
  }
  // The operation column gives up the excess of 3, going from 15 to 12. Its minimum is only its
  // heading, so long notes get cut. If both columns reach their minimum, the lines simply run past
  // the rule.
  for (int i : {2, 1}) {
    const int togli = std::min(totale - disponibili, larghe[i] - minime[i]);
    if (togli <= 0) continue;
    larghe[i] -= togli;
    totale -= togli;
  }
  const auto riga = [&](const QStringList& celle) {
    QString testo = margine;
    for (int i = 0; i < 6; ++i) {
      if (i > 0) testo += u' ';
      const QString c = celle.value(i).left(larghe[i]);
      testo += i >= 3 ? c.rightJustified(larghe[i]) : c.leftJustified(larghe[i]);
    }
    while (testo.endsWith(u' ')) testo.chop(1);
    return testo;
  };

  QStringList righe;
  for (int i = 0; i < intestazione.righeVuote; ++i) righe << QString();
  for (const QString& r : intestazione.mittente) righe << margine + r;
  if (intestazione.destinatario) {
    // The addressee starts halfway along the rule, at column 40 for a line of 80.
    const QString rientro(int(regola.size()) / 2, u' ');
    righe << rientro + QStringLiteral("Spett. ") + intestazione.nome
          << rientro + intestazione.indirizzo << rientro + intestazione.localita
          << rientro + intestazione.continuazione;
  }
  righe << QString();
  if (data.isValid())
    righe << margine + QStringLiteral("Estratto conto al ") + FormattaData(data.day(), data.month(),
                                                                           data.year());
  righe << regola;
  righe << riga(titoli);
  righe << QString() << regola;
  double dare = 0.0, avere = 0.0;
  const int segno = SegnoSaldoEC();
  for (const NodoEstrConto& n : movimenti) {
    const Rec_EstrConto& m = n.Mov;
    if (TestoVuoto(m.Note)) continue;
    dare += m.Dare;
    avere += m.Avere;
    righe << riga({FormattaData(m.Giorno, m.Mese, m.Anno), m.Descrizione, m.Note,
                   ImportoEC(m.Dare, true), ImportoEC(m.Avere, true),
                   ImportoEC(segno * (avere - dare))});
  }
  righe << regola;
  righe << riga({QString(), QString(), QString(), ImportoEC(dare), ImportoEC(avere),
                 ImportoEC(segno * (avere - dare))});
  righe << QString();
  // The closing line names the heavier side with a positive figure, whatever sign the balance
  // column uses; a balanced statement has none.
  if (avere > dare + ZeroEC)
    righe << margine + QStringLiteral("Avere  ") + ImportoEC(avere - dare);
  else if (dare > avere + ZeroEC)
    righe << margine + QStringLiteral("Dare  ") + ImportoEC(dare - avere);
  return righe;
}

// Puts the globals of this code back to their starting values, including the summary left by
// earlier runs.
void AzzeraStatoStampaEstrattiConto() {
  RiepilogoEC.clear();
  StampaEcDaData = StampaEcAData = StampaEcFinoData = QDate();
  StampaEcSceltaOperazioni = 0;
}

}  // namespace qo
