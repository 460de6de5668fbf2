/*
 * Spreads the due dates of one or more books over a twelve-month calendar grid, lists them, and
 * keeps the summary's filter in a text file. The grid is prepared first, then
 * CollocaScadenzeRiepilogo runs once for each book loaded in ElencoScadenze, then the totals are
 * made. The cells' texts are the running sums and are read back as numbers, so the weekday
 * prefixes have to come last. The filter file is read by line position, so its writer and reader
 * must change together.
 */
#include "receivables/due_date_summary.h"

#include "foundation/dates/dates.h"
#include "foundation/files/paths.h"
#include "foundation/settings/settings_files.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/text/number_texts.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "platform/grid.h"

#include <QDate>
#include <QFileInfo>

#include <algorithm>

namespace qo {

MemoriaRiepilogo MemoriaRiepilogoScadenze;

void AzzeraStatoRiepilogoScadenze() {
  MemoriaRiepilogoScadenze = MemoriaRiepilogo();
}

// With January 2024 as the working month, 1 - 1 gives 0, which becomes December 2023.
void MesePrecedenteLavoro(int& mese, int& anno) {
  mese = MeseLavoro - 1;
  anno = AnnoLavoro;
  if (mese < 1) {
    mese = 12;
    --anno;
  }
}

void InizioPeriodoRiepilogo(int scelta, int anno, int mese, int annoDal, int& meseInizio,
                            int& annoInizio) {
  if (scelta == 0) {
    meseInizio = 1;
    annoInizio = anno;
  } else if (scelta == 1) {
    MesePrecedenteLavoro(meseInizio, annoInizio);
  } else {
    meseInizio = std::clamp(mese, 1, 12);
    annoInizio = annoDal;
  }
}

// From November 2024, column 12 gives 11 + 12 - 1 = 22, so October 2025. One subtraction is enough
// while both the start month and the column stay within 1 to 12, as the sum is then at most 23.
void MeseColonnaRiepilogo(int meseInizio, int annoInizio, int colonna, int& mese, int& anno) {
  mese = meseInizio + colonna - 1;
  anno = annoInizio;
  if (mese > 12) {
    mese -= 12;
    ++anno;
  }
}

void EstremiPeriodoRiepilogo(int meseInizio, int annoInizio, int& da, int& a) {
  int meseFine = 0, annoFine = 0;
  MeseColonnaRiepilogo(meseInizio, annoInizio, 12, meseFine, annoFine);
  da = CodificaData31(1, meseInizio, annoInizio);
  // Day 31 serves whatever the length of the last month, because the key is only an upper bound.
  a = CodificaData31(31, meseFine, annoFine);
}

void PreparaCalendarioScadenze(platform::Griglia& calendario, int meseInizio, int annoInizio) {
  calendario.setColumnCount(RiepColonne);
  calendario.setRowCount(RiepRighe);
  // Old contents must go, because placing the due dates adds to whatever a cell holds.
  for (int c = 0; c < RiepColonne; ++c)
    for (int r = 0; r < RiepRighe; ++r) calendario.ImpostaCella(c, r, QString());
  for (int c = 1; c < RiepColonne; ++c) {
    int mese = 0, anno = 0;
    MeseColonnaRiepilogo(meseInizio, annoInizio, c, mese, anno);
    calendario.ImpostaCella(c, 0, QString::number(anno));
    calendario.ImpostaCella(c, 1, NomeMese(mese));
  }
  for (int g = 1; g <= 31; ++g) calendario.ImpostaCella(0, g + 1, QString::number(g));
  calendario.ImpostaCella(0, RiepRigaTotali, QStringLiteral("Tot"));
}

int CollocaScadenzeRiepilogo(platform::Griglia& calendario, QList<VoceRiepilogo>& voci,
                             int meseInizio, int annoInizio, bool importi, const CodS& libro) {
  int da = 0, a = 0;
  EstremiPeriodoRiepilogo(meseInizio, annoInizio, da, a);
  int trovate = 0;
  for (const RecGSCA& s : std::as_const(ElencoScadenze)) {
    if (s.Nascondi3 || s.Rd < da || s.Rd > a) continue;
    // With a period starting in October 2024, 15 February 2025 gives 2 - 10 + 1 = -7, and the
    // later year adds 12: column 5, after October to January. Its row is 16, as two heading rows
    // stand above day 1.
    int colonna = int(s.SM) - meseInizio + 1;
    if (int(s.SA) > annoInizio) colonna += 12;
    const int riga = int(s.SG) + 1;
    // A date that does not exist in its month (30 February) never reaches a calendar cell.
    if (s.SG < 1 || s.SG > 31 || colonna < 1 || colonna > 12 || !QDate::isValid(s.SA, s.SM, s.SG))
      continue;
    ++trovate;
    // The cell's text is the sum so far, which lets successive books add up in the same grid. It
    // must be read with the same format code it was written with.
    const QString cella = calendario.Cella(colonna, riga);
    if (importi) {
      const double somma = ConvertiReale(cella, CodFormatoScadenze) + s.IMPORTO;
      calendario.ImpostaCella(colonna, riga, FormattaNumero(CodFormatoScadenze, true, somma));
    } else {
      calendario.ImpostaCella(colonna, riga, FormattaNumero(0, false, ConvertiReale(cella, 0) + 1));
    }
    VoceRiepilogo v;
    v.colonna = colonna;
    v.riga = riga;
    v.codice = QStringLiteral("%1").arg(libro.Codice, 4, 10, QLatin1Char('0'));
    v.descrScadenzario = libro.Descr;
    // A copy of the entry, since ElencoScadenze holds one book at a time and the next load
    // replaces it.
    v.scadenza = s;
    voci.append(v);
  }
  return trovate;
}

// Adds up the cells as displayed, so it needs the same importi as the placing. Only the day rows 2
// to 32 are read, which keeps the headings and an earlier total out of the sum.
double TotaliCalendarioScadenze(platform::Griglia& calendario, bool importi) {
  const int codice = importi ? CodFormatoScadenze : 0;
  double tutto = 0;
  for (int c = 1; c < RiepColonne; ++c) {
    double somma = 0;
    for (int r = 2; r <= 32; ++r) {
      const QString cella = calendario.Cella(c, r);
      if (!cella.trimmed().isEmpty()) SommaReale(somma, ConvertiReale(cella, codice));
    }
    calendario.ImpostaCella(c, RiepRigaTotali, FormattaNumero(codice, true, somma));
    SommaReale(tutto, somma);
  }
  return tutto;
}

// Days such as 31 April stay without a prefix. A second run on the same grid would add the weekday
// twice, so the calendar has to be prepared and filled again first.
void PrefissiGiorniCalendario(platform::Griglia& calendario, int meseInizio, int annoInizio) {
  for (int c = 1; c < RiepColonne; ++c) {
    int mese = 0, anno = 0;
    MeseColonnaRiepilogo(meseInizio, annoInizio, c, mese, anno);
    for (int g = 1; g <= 31; ++g) {
      if (!QDate::isValid(anno, mese, g)) continue;
      calendario.ImpostaCella(
          c, g + 1, NomeGiornoData(g, mese, anno) + QLatin1Char(' ') + calendario.Cella(c, g + 1));
    }
  }
}

bool CellaConScadenze(const QString& cella) {
  return std::any_of(cella.begin(), cella.end(),
                     [](QChar ch) { return ch >= QLatin1Char('1') && ch <= QLatin1Char('9'); });
}

QStringList TitoliListaRiepilogo() {
  return {QStringLiteral("N."),          QStringLiteral("Scadenzario"),
          QStringLiteral("Data"),        QStringLiteral("Descrizione"),
          QStringLiteral("Importo"),     QStringLiteral("Tipo"),
          QStringLiteral("P"),           QStringLiteral("Data Pag."),
          QStringLiteral("Annotazioni"), QStringLiteral("Codice")};
}

// The ten values follow the order of TitoliListaRiepilogo, and both must change together. An
// unpaid entry, with DataPag 0, gets an empty payment date.
QStringList RigaListaRiepilogo(int numero, const VoceRiepilogo& v) {
  const RecGSCA& s = v.scadenza;
  QString dataPag;
  if (s.DataPag > 0) {
    int g = 0, m = 0, a = 0;
    DecodificaData(s.DataPag, g, m, a);
    dataPag = FormattaData(g, m, a);
  }
  return {QString::number(numero),
          v.descrScadenzario,
          FormattaData(s.SG, s.SM, s.SA),
          s.Annotz,
          FormattaNumero(CodFormatoScadenze, true, s.IMPORTO),
          s.TIPOSC,
          QString(s.Pagato),
          dataPag,
          s.NotePag,
          v.codice};
}

QList<VoceRiepilogo> VociDellaCella(const QList<VoceRiepilogo>& voci, int colonna, int riga) {
  QList<VoceRiepilogo> risultato;
  if (colonna >= 1) {
    for (const VoceRiepilogo& v : voci)
      if (v.colonna == colonna && v.riga == riga) risultato.append(v);
    return risultato;
  }
  // Column before row puts the cells in date order, and the stable sort keeps the entries of one
  // day in the order found.
  risultato = voci;
  std::stable_sort(risultato.begin(), risultato.end(),
                   [](const VoceRiepilogo& x, const VoceRiepilogo& y) {
                     return x.colonna != y.colonna ? x.colonna < y.colonna : x.riga < y.riga;
                   });
  return risultato;
}

QString PercorsoFiltriScadenze() {
  return PercorsoFileAzienda(QStringLiteral("FiltriScad"), QStringLiteral("dat"));
}

QStringList RigheFiltriScadenze(const ParametriRiepilogo& p) {
  QStringList r;
  r << RigaFlag(p.automatico) << RigaFlag(p.tipo) << RigaFlag(p.diverso) << RigaFlag(p.frase)
    << RigaFlag(p.aData) << RigaFlag(p.periodo == 0) << RigaFlag(p.periodo == 1)
    << RigaFlag(p.periodo == 2) << RigaFlag(p.date == 0) << RigaFlag(p.date == 1)
    << RigaFlag(p.date == 2) << InteroTestoVuoto(p.anno) << InteroTestoVuoto(p.mese)
    << InteroTestoVuoto(p.annoDal) << InteroTestoVuoto(p.daData) << InteroTestoVuoto(p.aDataGiorni)
    << InteroTestoVuoto(p.finoData) << InteroTestoVuoto(p.pagate) << InteroTestoVuoto(p.importi);
  QString tipo = p.testoTipo;
  // A line break or other control character in a text would shift the lines after it.
  tipo.removeIf([](QChar c) { return c.unicode() < 32; });
  QString frase = p.testoFrase;
  frase.removeIf([](QChar c) { return c.unicode() < 32; });
  r << tipo << frase;
  QString lettere;
  for (bool b : p.libri) lettere += b ? QLatin1Char('S') : QLatin1Char('N');
  r << lettere;
  while (r.size() < 82) r << QString();
  r << MarcaFiltriScadenze;
  return r;
}

// Lines are counted from 1, and one past the end reads as empty, so a short file gives false flags
// and empty texts instead of failing.
void ParametriDaRigheFiltri(const QStringList& righe, ParametriRiepilogo& p) {
  const auto riga = [&](int n) { return n <= righe.size() ? righe.at(n - 1) : QString(); };
  const auto flag = [&](int n) { return riga(n) == QLatin1String("1"); };
  const auto numero = [&](int n) { return int(ConvertiReale(riga(n).trimmed(), 30)); };
  p.automatico = flag(1);
  p.tipo = flag(2);
  p.diverso = flag(3);
  p.frase = flag(4);
  p.aData = flag(5);
  // The first flag set wins; with none set, p.periodo keeps the value it came with, and p.date
  // below does the same.
  if (flag(6))
    p.periodo = 0;
  else if (flag(7))
    p.periodo = 1;
  else if (flag(8))
    p.periodo = 2;
  if (flag(9))
    p.date = 0;
  else if (flag(10))
    p.date = 1;
  else if (flag(11))
    p.date = 2;
  p.anno = numero(12);
  p.mese = numero(13);
  p.annoDal = numero(14);
  p.daData = numero(15);
  p.aDataGiorni = numero(16);
  p.finoData = numero(17);
  p.pagate = std::clamp(ConvertiIntero(riga(18).trimmed()), 0, 2);
  p.importi = std::clamp(ConvertiIntero(riga(19).trimmed()), 0, 1);
  p.testoTipo = riga(20);
  p.testoFrase = riga(21);
  const QString lettere = riga(22);
  // p.libri must already have one item per book, as its size is not changed here. With three
  // books, "SN" gives true, false, false. The letters go by position, so reordering the book list
  // moves the ticks to other books.
  for (int i = 0; i < p.libri.size(); ++i)
    p.libri[i] = i < lettere.size() && lettere.at(i).toUpper() == QLatin1Char('S');
}

bool SalvaFiltriScadenze(const QString& percorso, const ParametriRiepilogo& p) {
  // With no path there is nothing to write, which counts as success.
  if (percorso.trimmed().isEmpty()) return true;
  QString errore;
  if (platform::SalvaRigheTesto(percorso, RigheFiltriScadenze(p), &errore)) return true;
  MostraErrore(QStringLiteral("Impossibile salvare il file ") + percorso +
               (errore.isEmpty() ? QString() : QStringLiteral("\n") + errore));
  return false;
}

// The lines go into a local list and p is filled only after the whole read succeeded; a failure
// shows no message.
bool CaricaFiltriScadenze(const QString& percorso, ParametriRiepilogo& p) {
  if (percorso.trimmed().isEmpty() || !QFileInfo::exists(percorso)) return false;
  QStringList righe;
  if (!platform::LeggiRigheTesto(percorso, righe)) return false;
  ParametriDaRigheFiltri(righe, p);
  return true;
}

}  // namespace qo
