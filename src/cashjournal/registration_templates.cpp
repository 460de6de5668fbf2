/*
 * Reads, merges, sorts and writes lists of registration templates, stored as text blocks of one
 * field per line, each closed by a marker line. The first field, the kind, identifies a template.
 * AccodaRegistrazioneTipo adds a block at the end without looking at the others, so a kind can
 * occur more than once; UnisciModelliRegistrazione then lets the later block win and counts the
 * repeats, and CompattaElencoRegistrazioni judges from that count whether they are too many. The
 * functions share no state, only the field count CampiRegistrazioneTipo and the marker.
 */
#include "cashjournal/registration_templates.h"

#include "foundation/dates/dates.h"
#include "foundation/files/file_names.h"
#include "foundation/globals.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "platform/codepage.h"
#include "platform/file_io.h"

#include <algorithm>

namespace qo {

namespace {

// The index of the first line after the next marker from i on (the end when none).
qsizetype RegTipoDopoMarcatore(const QStringList& linee, qsizetype i) {
  while (i < linee.size()) {
    if (linee.at(i).trimmed() == MarcatoreElencoRegistrazioni) return i + 1;
    ++i;
  }
  return i;
}

QStringList RegTipoCampiVuoti() {
  // Full length from the start, so a block with fewer lines still has every field, the missing
  // ones empty.
  QStringList campi;
  for (int k = 0; k < CampiRegistrazioneTipo; ++k) campi << QString();
  return campi;
}

// The sort key of a summary row: its date as yyyymmdd (0 when unreadable).
int RegTipoChiaveData(const QString& testo) {
  int g = 0, m = 0, a = 0;
  if (TestoVuoto(testo) || !LeggiData(testo.trimmed(), g, m, a)) return 0;
  // 5 March 2024 gives 20240305, so comparing the integers compares the dates.
  return a * 10000 + m * 100 + g;
}

}  // namespace

QString PercorsoElencoRegistrazioni(int lista) {
  // List 3 gives TabP_N3.dat, lists from 0 down to -2 share TabP_N.dat, and anything lower gives
  // TabEmiss.dat.
  QString nome;
  if (lista >= 1)
    nome = QStringLiteral("TabP_N") + QString::number(lista) + QStringLiteral(".dat");
  else if (lista >= -2)
    nome = QStringLiteral("TabP_N.dat");
  else
    nome = QStringLiteral("TabEmiss.dat");
  return PercorsoCompleto(DirPrimaNota, nome);
}

QStringList CampiDaRegistrazione(const QString& riga) {
  QString lista = riga;
  QStringList campi;
  for (int k = 0; k < CampiRegistrazioneTipo; ++k) campi << CampoSuccessivo(lista);
  return campi;
}

QString RegistrazioneDaCampi(const QStringList& campi) {
  QString riga;
  // value(k) yields an empty string past the end, so a short list still produces a full record.
  for (int k = 0; k < CampiRegistrazioneTipo; ++k) riga += FormattaCampo(campi.value(k));
  return riga;
}

bool LeggiElencoRegistrazioni(const QString& percorso, QList<QStringList>& blocchi, int& dichiarati,
                              bool& erroreNumero) {
  // Cleared before the file is tested, so a false return leaves no results of an earlier call.
  blocchi.clear();
  dichiarati = 0;
  erroreNumero = false;
  QStringList linee;
  if (!platform::EsisteFile(percorso) ||
      !platform::LeggiRigheTesto(platform::TrovaPercorso(percorso), linee))
    return false;
  // Header: version (not checked), block count, field count, filler up to the marker.
  const auto leggiNumero = [&](qsizetype i) {
    // A blank line counts as 0 without error. Other text that is not a number sets erroreNumero,
    // but reading goes on and the function can still return true.
    const QString t = linee.value(i).trimmed();
    if (t.isEmpty()) return 0;
    bool ok = false;
    const int n = t.toInt(&ok);
    if (!ok) {
      erroreNumero = true;
      return 0;
    }
    return n;
  };
  // Only reported to the caller: the number of blocks read depends on the markers, not on this
  // figure.
  dichiarati = std::max(0, leggiNumero(1));
  int campi = leggiNumero(2);
  if (linee.size() > 2 && linee.at(2).trimmed().isEmpty()) campi = 0;
  campi = std::clamp(campi, 0, 100000);
  qsizetype i = RegTipoDopoMarcatore(linee, std::min<qsizetype>(3, linee.size()));
  while (i < linee.size()) {
    QStringList blocco = RegTipoCampiVuoti();
    // A declared count of 100 still reads thirty fields, and one of 20 leaves the last ten empty.
    // The loop below does not look for the marker, so a block must have at least this many lines
    // before it.
    const int letti = std::min(campi, CampiRegistrazioneTipo);
    for (int k = 0; k < letti && i < linee.size(); ++k, ++i) blocco[k] = linee.at(i);
    // The rest of the block (filler, fields beyond thirty) up to its marker.
    i = RegTipoDopoMarcatore(linee, i);
    blocchi.append(blocco);
  }
  return true;
}

QList<QStringList> UnisciModelliRegistrazione(const QList<QStringList>& blocchi, int& duplicati) {
  duplicati = 0;
  QList<QStringList> righe;
  for (const QStringList& blocco : blocchi) {
    const QString tipo = blocco.value(0);
    qsizetype dove = -1;
    for (qsizetype r = 0; r < righe.size(); ++r) {
      const QString tipoRiga = righe.at(r).value(0);
      // Kinds are compared exactly, case included. A blank row is appended only when no other
      // exists and is the first to be reused, so there is at most one, in last place.
      if (TestoVuoto(tipoRiga) || tipoRiga == tipo) {
        dove = r;
        break;
      }
    }
    if (dove < 0) {
      righe.append(blocco);
    } else {
      // Kinds A, B, A give two rows, with the second A in the first place and duplicati 1. Filling
      // a blank row is not counted.
      if (!TestoVuoto(righe.at(dove).value(0))) ++duplicati;
      righe[dove] = blocco;
    }
  }
  return righe;
}

bool CompattaElencoRegistrazioni(int duplicati, int ultimaRiga) {
  // Both limits must be passed: 11 duplicates are enough in 40 rows, where the share is 8, but 100
  // rows need 21, and 10 are never enough.
  return duplicati > 10 && double(duplicati) > 0.2 * double(ultimaRiga);
}

void OrdinaElencoRegistrazioni(QList<QStringList>& righe, bool riepilogo) {
  // Only the rows up to the last one with a kind take part, as the grid's sort does.
  qsizetype fine = righe.size();
  while (fine > 0 && TestoVuoto(righe.at(fine - 1).value(0))) --fine;
  if (riepilogo) {
    // Rows with an unreadable date have key 0 and come first; rows of the same day keep their
    // order, since the sort is stable.
    std::stable_sort(righe.begin(), righe.begin() + fine,
                     [](const QStringList& a, const QStringList& b) {
                       return RegTipoChiaveData(a.value(1)) < RegTipoChiaveData(b.value(1));
                     });
  } else {
    std::stable_sort(righe.begin(), righe.begin() + fine,
                     [](const QStringList& a, const QStringList& b) {
                       // Case is ignored here but not in merging, so two kinds that differ only in
                       // case stay separate rows and end up side by side.
                       return QString::compare(a.value(0), b.value(0), Qt::CaseInsensitive) < 0;
                     });
  }
}

bool SalvaElencoRegistrazioni(const QString& percorso, const QList<QStringList>& righe) {
  // One past the last row that has a kind. It goes into the header as the count, so blank rows in
  // between are included although no block is written for them.
  qsizetype ultima = 0;
  for (qsizetype r = 0; r < righe.size(); ++r)
    if (!TestoVuoto(righe.at(r).value(0))) ultima = r + 1;
  QStringList linee;
  linee << VersioneElencoRegistrazioni << (ultima > 0 ? QString::number(ultima) : QString())
        << QString::number(CampiRegistrazioneTipo);
  // Filler: LeggiElencoRegistrazioni takes three header lines and then skips to the marker.
  for (int k = 0; k < CampiRegistrazioneTipo; ++k) linee << QStringLiteral(" ");
  linee << MarcatoreElencoRegistrazioni;
  for (qsizetype r = 0; r < ultima; ++r) {
    const QStringList& riga = righe.at(r);
    if (TestoVuoto(riga.value(0))) continue;
    // A field has exactly one line, and its place in the block is all that identifies it, so a
    // line break left inside would shift the fields after it.
    for (int k = 0; k < CampiRegistrazioneTipo; ++k)
      linee << PulisciControlli(riga.value(k)).trimmed();
    for (int k = 0; k < 9; ++k) linee << QStringLiteral(" ");
    linee << MarcatoreElencoRegistrazioni;
  }
  QString motivo;
  if (platform::SalvaRigheTesto(platform::TrovaPercorso(percorso), linee, &motivo)) return true;
  MostraErrore(QStringLiteral("L'elenco non è stato salvato (") + motivo + QStringLiteral("): ") +
               percorso);
  return false;
}

bool AccodaRegistrazioneTipo(const QString& riga, int lista) {
  const QString percorso = platform::TrovaPercorso(PercorsoElencoRegistrazioni(lista));
  QStringList linee;
  // Only a new file needs the header. Its 100 exceeds the fields written below, which the reader
  // allows for by capping the count.
  if (!platform::EsisteFile(percorso))
    linee << VersioneElencoRegistrazioni << QStringLiteral("10") << QStringLiteral("100")
          << MarcatoreElencoRegistrazioni;
  linee << CampiDaRegistrazione(riga);
  for (int k = 0; k < 9; ++k) linee << QStringLiteral(" ");
  linee << MarcatoreElencoRegistrazioni;
  // The closing line end matters: the next append starts directly after it, and without it the
  // marker would run into the following block's first field.
  const QByteArray dati =
      platform::AWindows1252(linee.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
  if (platform::AccodaAFile(percorso, dati)) return true;
  MostraErrore(QStringLiteral("La registrazione non è stata aggiunta all'elenco: ") + percorso);
  return false;
}

}  // namespace qo
