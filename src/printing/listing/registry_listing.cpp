/*
 * Fills a grid from the chosen elements of a registry and turns that grid into delimited or
 * fixed-width text. FormaGrigliaAnagrafica sizes the grid first, since RiempiGrigliaAnagrafica
 * writes only into rows and columns that already exist. A custom order is then applied from a copy
 * of the cells, and the label and the export read the grid as it stands, so they see transformed
 * and moved values. The choices travel in one ImpostazioniStAnag record, loaded from and saved to
 * a file of fixed line order. Grid column 0 holds the row numbers, so fields start at column 1.
 */
#include "printing/listing/registry_listing.h"

#include "foundation/files/paths.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/settings_files.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/text_utils.h"
#include "platform/codepage.h"
#include "platform/file_io.h"
#include "platform/grid.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "registry/tables/lookup_tables.h"
#include "registry/tables/table_window.h"

#include <QFileInfo>

#include <algorithm>

namespace qo {

// A null registry counts as TP_ARC 0, so kind 1 without a registry gives "Pst_0_1".
QString NomeFileStAnag(const RecArchivio* archivio, int tipo) {
  const int tpArc = archivio != nullptr ? archivio->TP_ARC : 0;
  return QStringLiteral("Pst_") + QString::number(tpArc) + QLatin1Char('_') + QString::number(tipo);
}

QString PercorsoFileStAnag(const RecArchivio* archivio, int tipo) {
  return PercorsoFileAzienda(NomeFileStAnag(archivio, tipo), QStringLiteral("dat"));
}

namespace {

// Both ends are allowed. A value outside is replaced by the default and not moved to the nearest
// end: 12 with maximum 11 and default 2 gives 2.
int StAnagIndice(int valore, int massimo, int predefinito) {
  return valore >= 0 && valore <= massimo ? valore : predefinito;
}

}  // namespace

// False still leaves a usable record, so callers can show imp whatever the result. The read order
// below must match SaveDatiStAnag line by line, because the lines carry no names.
bool LoadDatiStAnag(const QString& percorso, ImpostazioniStAnag& imp) {
  imp = ImpostazioniStAnag{};
  LettoreParametri f;
  bool apertoOk = false;
  if (!ApriFileParametriLettura(f, apertoOk, percorso, false)) {
    // No file of its own yet: the export starts from the last text export's choices.
    imp.tipo = EsportaRigaTestoOk ? 1 : 0;
    // These last-used values are shared with another export, so each one is checked against the
    // range of this window's choices before use.
    imp.qualificatore = StAnagIndice(EsportaQualificatore, 2, 0);
    imp.delimitatore = StAnagIndice(EsportaDelimitatore, 11, 2);
    imp.numerici = StAnagIndice(EsportaNumerici, 2, 0);
    imp.nomiCampi = EsportaNomiCampiOk;
    imp.standard = EsportaStandardOk;
    imp.nomeFile = EsportaNomeFile;
    if (imp.standard) ApplicaPresetStandard(imp);
    return false;
  }
  // Every line the file holds is taken; the lines it lacks read as empty.
  imp = ImpostazioniStAnag{};
  // These three are the members whose defaults are not already 0 or false. They are cleared so
  // that a line missing from the file does not bring a window default back.
  imp.delimitatore = 0;
  imp.nomiCampi = false;
  imp.tabellare = false;
  f.SaltaRighe(1);  // "Vesione270216", not checked
  f.LeggiTesto(imp.nomeFile);
  f.LeggiTesto(imp.altroDelimitatore);
  f.LeggiIntero(imp.tipo);
  f.LeggiIntero(imp.qualificatore);
  f.LeggiIntero(imp.delimitatore);
  f.LeggiFlag(imp.descrizioneIntera);
  f.LeggiFlag(imp.nomiCampi);
  f.LeggiFlag(imp.tabellare);
  f.LeggiFlag(imp.ordinePersonalizzato);
  f.LeggiFlag(imp.minimizza);
  f.LeggiFlag(imp.unicaRiga);
  f.LeggiTesto(imp.ordine);
  f.LeggiIntero(imp.categorie);
  f.LeggiIntero(imp.numerici);
  f.LeggiFlag(imp.standard);
  f.Chiudi(percorso, true);
  imp.nomeFile = imp.nomeFile.trimmed();
  // Numbers are checked only after the whole file is read. Here a delimiter out of range becomes
  // 0, while the last-used branch above falls back to 2.
  imp.tipo = StAnagIndice(imp.tipo, 1, 0);
  imp.qualificatore = StAnagIndice(imp.qualificatore, 2, 0);
  imp.delimitatore = StAnagIndice(imp.delimitatore, 11, 0);
  imp.categorie = StAnagIndice(imp.categorie, 2, 0);
  imp.numerici = StAnagIndice(imp.numerici, 2, 0);
  // The preset comes last so that it wins over the single choices stored beside the flag.
  if (imp.standard) ApplicaPresetStandard(imp);
  return true;
}

// A new setting has to be added at the same place here and in LoadDatiStAnag, preferably at the
// end: a line inserted in the middle shifts the meaning of those after it in files already
// written.
bool SaveDatiStAnag(const QString& percorso, const ImpostazioniStAnag& imp) {
  // A path that ends in a folder has an empty file name and is refused here too, before anything
  // is opened.
  if (QFileInfo(percorso).fileName().trimmed().isEmpty()) return false;
  ScrittoreParametri f;
  if (!ApriFileParametriScrittura(f, false, percorso)) return false;
  f.ScriviTesto(QStringLiteral("Vesione270216"));
  f.ScriviTesto(imp.nomeFile.trimmed());
  f.ScriviTesto(imp.altroDelimitatore.trimmed());
  f.ScriviIntero(imp.tipo);
  f.ScriviIntero(imp.qualificatore);
  f.ScriviIntero(imp.delimitatore);
  f.ScriviFlag(imp.descrizioneIntera);
  f.ScriviFlag(imp.nomiCampi);
  f.ScriviFlag(imp.tabellare);
  f.ScriviFlag(imp.ordinePersonalizzato);
  f.ScriviFlag(imp.minimizza);
  f.ScriviFlag(imp.unicaRiga);
  f.ScriviTesto(imp.ordine.trimmed());
  f.ScriviIntero(imp.categorie);
  f.ScriviIntero(imp.numerici);
  f.ScriviFlag(imp.standard);
  return f.Chiudi();
}

// Does not touch the standard flag, the file name or options such as nomiCampi and minimizza,
// which keep the values they had.
void ApplicaPresetStandard(ImpostazioniStAnag& imp) {
  imp.tipo = 0;
  imp.qualificatore = 0;
  imp.delimitatore = 2;
  imp.numerici = 1;
  imp.categorie = 1;
}

// --- The grid.

QString DescrizioniTabelleAnag::Descrizione(const QString& tabella, const QString& valore) {
  // The cache is a short list searched in order: first the table, then the value inside it.
  // push_back may move the entries, so the iterator is taken again after an insertion.
  auto voce =
      std::find_if(cache_.begin(), cache_.end(), [&](const auto& t) { return t.first == tabella; });
  if (voce == cache_.end()) {
    cache_.push_back({tabella, {}});
    voce = std::prev(cache_.end());
  }
  for (const auto& [v, d] : voce->second)
    if (v == valore) return d;
  // The lookup below is not given the table's name, so the right table has to be opened first. It
  // is reopened only when it differs from the last one this object opened; a cached value returns
  // before this point and opens nothing.
  if (caricata_ != tabella) {
    QString scelto;
    ApriTabella(QString(), QString(), tabella + QStringLiteral(".tab"), scelto, -1, false, false,
                false, QString());
    caricata_ = tabella;
  }
  const QString d = DescrizioneCodiceTabella(QString(), valore, QString());
  // An empty description is stored as well, so a code without one is not looked up again.
  voce->second.push_back({valore, d});
  return d;
}

// The table lookup uses the trimmed value before any numeric change, so codes are searched as they
// are stored. An empty description leaves the value in place, even when only the comment was asked
// for.
QString TrasformaCampoAnag(const INF_CAMPI& campo, const QString& testo,
                           const OpzioniVisualizzazioneAnag& opzioni,
                           DescrizioniTabelleAnag& descrizioni) {
  QString t = testo.trimmed();
  if (t.isEmpty()) return t;
  const QString tabella = campo.NFTAB.trimmed();
  if (opzioni.categorie != 0 && campo.EsisteTabOk && !tabella.isEmpty()) {
    const QString d = descrizioni.Descrizione(tabella, t);
    if (opzioni.categorie == 2 && !d.isEmpty())
      t = d;
    else if (!d.trimmed().isEmpty())
      t += QStringLiteral(" ->  ") + d;
  }
  // Points are removed before commas become points; the other way round the decimal mark would be
  // lost. "1.234,50" gives "1234,50" with option 1 and "1234.50" with option 2.
  if (opzioni.numerici != 0 && campo.NUMOK == 1) {
    t.remove(u' ');
    t.remove(u'.');
    if (opzioni.numerici == 2) t.replace(u',', u'.');
  }
  return t;
}

// DatiCampi is used from index 1, so 0 can stand for "no field". The check on the range also
// protects the array access.
int PosizioneCampoColonnaAnag(const RecArchivio* archivio, int colonna) {
  if (archivio == nullptr || colonna < 1 || colonna > MaxCampiArchivio) return 0;
  return archivio->DatiCampi[std::size_t(colonna)].CorrDaAttANum21_0Ana1Ric[0];
}

// Must run before RiempiGrigliaAnagrafica, which takes its limits from the row and column counts
// set here.
void FormaGrigliaAnagrafica(platform::Griglia& griglia, const RecArchivio* archivio) {
  const int campi = archivio != nullptr ? archivio->AritaAtt2_0Ana1Ric[0] : 0;
  const int righe = (archivio != nullptr ? ContaSelezionati(archivio->PElemtr) : 0) + 1;
  auto& m = griglia.Modello();
  m.SospendiAggiornamenti();
  // The grid has at least two rows while the fixed row and column are set; the real count, which
  // is 1 when no element is chosen, follows.
  griglia.setRowCount(std::max(righe, 2));
  griglia.setColumnCount(campi + 1);
  griglia.ImpostaFisse(1, 1);
  griglia.setRowCount(righe);
  QStringList intestazione{QStringLiteral("N.")};
  for (int c = 1; c <= campi; ++c)
    intestazione
        << archivio->DatiCampi[std::size_t(PosizioneCampoColonnaAnag(archivio, c))].NomeCampo;
  m.ImpostaRiga(0, intestazione);
  for (int r = 1; r < righe; ++r) m.ImpostaCella(0, r, QString::number(r));
  m.RiprendiAggiornamenti();
}

// Both option values at 0 skip the transformation, so cells then show the field text as read. The
// description cache lives for this one fill.
void RiempiGrigliaAnagrafica(platform::Griglia& griglia, const RecArchivio* archivio,
                             const OpzioniVisualizzazioneAnag& opzioni) {
  auto& m = griglia.Modello();
  m.SospendiAggiornamenti();
  const int colonne = griglia.columnCount();
  m.Svuota(1, 1);
  if (archivio != nullptr) {
    const bool trasforma = opzioni.categorie != 0 || opzioni.numerici != 0;
    DescrizioniTabelleAnag descrizioni;
    // Positions are worked out once per column, not again for every element.
    std::vector<int> posizioni(std::size_t(std::max(colonne, 1)), 0);
    for (int c = 1; c < colonne; ++c)
      posizioni[std::size_t(c)] = PosizioneCampoColonnaAnag(archivio, c);
    QStringList riga;
    int r = 1;
    // The walk stops at the grid's last row even if more elements are chosen. Elements not chosen
    // are skipped without using up a row, so the rows stay contiguous.
    for (const ELEM* e = archivio->PElemtr; e != nullptr && r < griglia.rowCount(); e = e->Psucc) {
      if (!e->ValidoSel) continue;
      riga.clear();
      for (int c = 1; c < colonne; ++c) {
        const int pos = posizioni[std::size_t(c)];
        QString v = LeggiCampoElementoPulito(archivio, e, pos);
        if (trasforma && !v.isEmpty())
          v = TrasformaCampoAnag(archivio->DatiCampi[std::size_t(pos)], v, opzioni, descrizioni);
        riga << v;
      }
      // Writing starts at column 1, which keeps the row number in column 0.
      m.ImpostaRiga(r, riga, 1);
      ++r;
    }
  }
  m.RiprendiAggiornamenti();
}

// --- The column label.

QString NumeroConMigliaiaAnag(long long n) {
  // Points go in from the right so that earlier insertions do not shift the next position: 1234567
  // becomes "1234.567", then "1.234.567". The sign is added afterwards, so it is not counted as a
  // digit.
  QString cifre = QString::number(n < 0 ? -n : n);
  for (qsizetype i = cifre.size() - 3; i > 0; i -= 3) cifre.insert(i, u'.');
  return n < 0 ? QStringLiteral("-") + cifre : cifre;
}

// Columns beyond the end of flags count as unchecked. The header's length matters only with
// descrizioneIntera.
EtichettaColonneAnag CalcolaEtichettaColonne(const platform::Griglia& griglia, const QString& flags,
                                             bool descrizioneIntera) {
  EtichettaColonneAnag e;
  const int colonne = std::min<int>(griglia.columnCount(), MaxColonneStampaAnag + 1);
  int spuntate = 0;
  long long larghezza = 0;
  const bool misura = griglia.rowCount() <= RigheMisuraStampaAnag;
  for (int c = 0; c < colonne; ++c) {
    if (c >= flags.size() || flags.at(c) != u'S') continue;
    ++spuntate;
    if (!misura) continue;
    int massima = 0;
    for (int r = descrizioneIntera ? 0 : 1; r < griglia.rowCount(); ++r)
      massima = std::max<int>(massima, int(griglia.Cella(c, r).size()));
    // Each column takes its longest text, at least 3, plus one for the gap: longest texts of 2 and
    // 10 give 4 + 11 = 15.
    larghezza += std::max(massima, 3) + 1;
  }
  // With no column checked the width is 0, so even a small grid gets the plain count.
  if (misura && larghezza > 0) {
    const auto vuotoSeZero = [](long long n) {
      return n == 0 ? QString() : NumeroConMigliaiaAnag(n);
    };
    e.testo = QStringLiteral("Stampare ") + vuotoSeZero(spuntate) +
              QStringLiteral(" colonne (Tot. ") + vuotoSeZero(larghezza) +
              QStringLiteral(" caratteri)");
  } else {
    e.testo = QStringLiteral("Numero di colonne da stampare: ") + NumeroConMigliaiaAnag(spuntate);
  }
  e.stampaAbilitata = larghezza > 0 || spuntate > 0;
  e.selezionate = spuntate > 0 ? NumeroConMigliaiaAnag(spuntate) : QString();
  return e;
}

// --- The custom order.

QList<int> OrdineDaTestoAnag(const QString& testo, int n) {
  // The result has n entries whatever the text holds, but repeated numbers are kept: "3|1|9|" with
  // n = 3 gives 3, 1, 3, as 9 is out of range and falls back to its own row number.
  const QStringList campi = testo.split(u'|');
  QList<int> ordine;
  for (int i = 1; i <= n; ++i) {
    bool ok = false;
    const int c = i - 1 < campi.size() ? campi.at(i - 1).trimmed().toInt(&ok) : 0;
    ordine << (ok && c >= 1 && c <= n ? c : i);
  }
  return ordine;
}

// Every number is followed by "|", the last one too; OrdineDaTestoAnag ignores the empty piece
// this leaves.
QString TestoDaOrdineAnag(const QList<int>& ordine) {
  QString t;
  for (int c : ordine) t += QString::number(c) + QLatin1Char('|');
  return t;
}

// The outer index is the row and the inner one the column, the reverse of Cella(c, r).
QList<QStringList> CopiaCelleGriglia(const platform::Griglia& griglia) {
  QList<QStringList> copia;
  copia.reserve(griglia.rowCount());
  for (int r = 0; r < griglia.rowCount(); ++r) {
    QStringList riga;
    riga.reserve(griglia.columnCount());
    for (int c = 0; c < griglia.columnCount(); ++c) riga << griglia.Cella(c, r);
    copia << riga;
  }
  return copia;
}

// Values come from the copy and never from the grid, since a column may already be overwritten
// when a later one needs it. The copy therefore has to be taken before the first move; the field
// positions are copied here for the same reason.
void ApplicaOrdineColonne(platform::Griglia& griglia, const QList<QStringList>& copia,
                          const QList<int>& ordine, QList<int>* colonneCampi) {
  const int colonne = griglia.columnCount();
  const QList<int> campiPrima = colonneCampi != nullptr ? *colonneCampi : QList<int>();
  auto& m = griglia.Modello();
  m.SospendiAggiornamenti();
  for (int i = 1; i <= ordine.size() && i < colonne; ++i) {
    const int c = ordine.at(i - 1);
    // A number out of range leaves the target column as it is.
    if (c <= 0 || c >= colonne) continue;
    for (int r = 0; r < griglia.rowCount() && r < copia.size(); ++r)
      m.ImpostaCella(i, r, c < copia.at(r).size() ? copia.at(r).at(c) : QString());
    if (colonneCampi != nullptr && i < colonneCampi->size() && c < campiPrima.size())
      (*colonneCampi)[i] = campiPrima.at(c);
  }
  m.RiprendiAggiornamenti();
}

// --- The export.

QString DelimitatoreStAnag(const ImpostazioniStAnag& imp) {
  // For 10 the text is empty because TestoEsportazioneAnag tests that code itself and writes the
  // line break.
  if (imp.delimitatore == 10) return QString();
  if (imp.delimitatore == 11 || imp.delimitatore < 0) return imp.altroDelimitatore;
  QString t;
  CarattereSeparatore(imp.delimitatore, t);
  return t;
}

// Builds the whole text in memory; ScriviEsportazioneAnag writes it. The separator follows every
// field, the last of a row included.
QString TestoEsportazioneAnag(const platform::Griglia& griglia, const QString& flags,
                              const ImpostazioniStAnag& imp, int interlinea,
                              const QList<int>& lunghezze) {
  static const QString aCapo = QStringLiteral("\r\n");
  const QString delimitatore = DelimitatoreStAnag(imp);
  const QString qualificatore = imp.qualificatore == 1   ? QStringLiteral("'")
                                : imp.qualificatore == 2 ? QStringLiteral("\"")
                                                         : QString();
  // The delimiter inside a value would split the field: without a qualifier it becomes a
  // blank.
  const bool sostituisci =
      qualificatore.isEmpty() && !delimitatore.isEmpty() && delimitatore != QStringLiteral(" ");
  const int colonne = std::min<int>(griglia.columnCount(), MaxColonneStampaAnag + 1);
  std::vector<int> scelte;
  for (int c = 0; c < colonne; ++c)
    if (c < flags.size() && flags.at(c) == u'S') scelte.push_back(c);

  // Indexed by grid column, not by place among the checked ones. The widths serve only the
  // fixed-width kind.
  std::vector<int> larghezze(std::size_t(std::max(colonne, 1)), 0);
  for (int c : scelte) {
    if (imp.minimizza) {
      int massima = 0;
      for (int r = imp.descrizioneIntera ? 0 : 1; r < griglia.rowCount(); ++r)
        massima = std::max<int>(massima, int(griglia.Cella(c, r).size()));
      larghezze[std::size_t(c)] = std::max(massima, 3);
    } else if (c == 0) {
      larghezze[0] = 5;
    } else {
      larghezze[std::size_t(c)] = c < lunghezze.size() ? std::max(lunghezze.at(c), 0) : 0;
    }
  }

  QString testo;
  for (int r = imp.nomiCampi ? 0 : 1; r < griglia.rowCount(); ++r) {
    // Starting from 1 gives interlinea - 1 empty lines: none for 1, one for 2.
    for (int k = 1; k < interlinea; ++k) testo += aCapo;
    for (int c : scelte) {
      QString cella = griglia.Cella(c, r);
      QString campo;
      if (imp.tipo == 1) {
        if (sostituisci) cella.replace(delimitatore, QStringLiteral(" "));
        campo = AllineaSinistra(cella.trimmed(), larghezze[std::size_t(c)]);
      } else {
        // A qualifier inside the value is doubled, as readers of quoted fields expect.
        if (!qualificatore.isEmpty()) cella.replace(qualificatore, qualificatore + qualificatore);
        // The inner qualifiers are doubled before the outer pair is added, so the outer pair stays
        // single: 5" becomes "5""" with the double quote.
        campo = qualificatore + cella + qualificatore;
        if (sostituisci) campo.replace(delimitatore, QStringLiteral(" "));
      }
      testo += campo;
      if (imp.delimitatore == 10)
        testo += aCapo;
      else
        testo += delimitatore;
    }
    // With delimiter 10 the last field has already ended the line, so another break would leave an
    // empty line between rows.
    if (!imp.unicaRiga && imp.delimitatore != 10) testo += aCapo;
  }
  return testo;
}

// Any suffix counts as an extension: "elenco.v2" stays as it is and "elenco" becomes "elenco.txt".
// A blank name stays empty, so callers can still tell that none was given.
QString ConEstensioneTxt(const QString& nome) {
  const QString t = nome.trimmed();
  if (t.isEmpty() || !QFileInfo(t).suffix().isEmpty()) return t;
  return t + QStringLiteral(".txt");
}

bool ScriviEsportazioneAnag(const QString& percorso, const QString& testo, QString& errore) {
  return platform::SalvaFileIntero(percorso, platform::AWindows1252(testo), &errore);
}

}  // namespace qo
