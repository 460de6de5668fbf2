/*
 * Keeps tables of towns, with province and code, in fixed-size binary records and looks towns up
 * by name or by code. FileModo picks the table and record format for one of two modes, and
 * PreparaTabellaComuni creates a missing table from the built-in list. Saving sorts the rows by
 * ChiaveOrdinamentoComune; CercaComuneInFile relies on that order for a binary search directly in
 * the file and leaves its result in the globals. NomeFileCap must run before LeggiRecord, as it
 * sets the format that the reading uses. ComuneDaCodice loads the whole table and leaves those
 * globals alone.
 */
#include "registry/places/municipalities.h"

#include "foundation/files/file_names.h"
#include "foundation/files/io_checks.h"
#include "foundation/files/paths.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/windows/messages/messages.h"
#include "platform/codepage.h"
#include "platform/file_io.h"
#include "registry/places/provinces.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QtEndian>

#include <algorithm>

namespace qo {

// The result of the last successful CercaComuneInFile. A failed search leaves the older values
// standing, so its return value has to be tested first.
QString ComuneTrovato;
QString CapTrovato;
QString ProvinciaTrovata;
QString RegioneTrovata;
// The mode, read by NomeFileCap; the two values after it are set there together, names being 90
// characters wide in the 2021 format and 40 otherwise.
bool CercaCapOk = false;
bool FormatoCap2021Ok = false;
int LarghezzaNomeCap = 40;
// -1 when the last search had a blank name or could not open the table; otherwise the last record
// compared, or 1 while none was.
int PosizioneCap = -1;
QString FraseRicercaComune;

namespace {

constexpr int InizioTestoComune = 5;  // NumRiga (4 bytes) and Stato (1 byte) come first

// The files whose damage was already reported in this run.
QSet<QString>& FileSegnalati() {
  static QSet<QString> file;
  return file;
}

int CapacitaTestoCap(bool formato2021) {
  return formato2021 ? 100 : 50;
}

// The file of a mode and its format, without touching the globals.
QString FileModo(bool modoCap, bool& formato2021) {
  // Only FileCap2021 has the wide format. The last candidate of each mode, Capcf02.arc or
  // Cap2001.arc, is returned without a test, so the path may name a file that does not exist;
  // PreparaTabellaComuni sees from this that a table is missing.
  formato2021 = false;
  if (!modoCap) {
    const QString cap = PercorsoFileAltri(FileCodiciFiscali);
    return platform::EsisteFile(cap) ? cap : PercorsoFileAltri(QStringLiteral("Capcf02.arc"));
  }
  const QString recente = PercorsoFileAltri(FileCap2021);
  if (platform::EsisteFile(recente)) {
    formato2021 = true;
    return recente;
  }
  const QStringList vecchi = {QStringLiteral("Cap2014.cap"), QStringLiteral("Cap2009.cap"),
                              QStringLiteral("Cap2001.cap")};
  for (const QString& nome : vecchi)
    if (platform::EsisteFile(PercorsoFileAltri(nome))) return PercorsoFileAltri(nome);
  return PercorsoFileAltri(QStringLiteral("Cap2001.arc"));
}

// The fields of a record's text as the lookup reads them: the town as stored (W characters),
// the province and the code.
struct TestoRecord {
  QString nome;
  QString provincia;
  QString codice;
};

TestoRecord DividiTesto(const QString& testo, int larghezza) {
  // With width 40 the town is characters 0 to 39, the province 40 and 41, the code 42 to 46.
  return {testo.left(larghezza), testo.mid(larghezza, 2), testo.mid(larghezza + 2, 5)};
}

QString NomeMostrato(const QString& nome) {
  QString n = nome;
  n.replace(QLatin1Char('+'), QLatin1Char(' '));
  return n.trimmed();
}

// Reads record indice of the open file; false after reporting an input-output error.
bool LeggiRecord(platform::FileDati& file, int indice, QString& testo) {
  QByteArray dati;
  const int dimensione = DimensioneRecordCap(FormatoCap2021Ok);
  if (!file.Leggi(qint64(indice) * dimensione, dimensione, dati)) {
    ControllaIOLettura(QStringLiteral("CercaComune >>> ") + file.Percorso());
    return false;
  }
  const int capacita = CapacitaTestoCap(FormatoCap2021Ok);
  // The length byte is read as unsigned, since a plain char could turn negative, and is held to
  // the capacity so that a damaged one cannot reach past the record: 200 counts as 50 in the
  // narrow format.
  const int lunghezza =
      std::min<int>(static_cast<unsigned char>(dati[InizioTestoComune]), capacita);
  testo = platform::DaWindows1252(dati.constData() + InizioTestoComune + 1, lunghezza);
  return true;
}

// Warns once per run about a table whose last record is incomplete.
void SegnalaTabellaTroncata(const QString& file, qint64 record) {
  if (FileSegnalati().contains(file)) return;
  FileSegnalati().insert(file);
  Avvisa(QStringLiteral("La tabella dei comuni \"") + file +
         QStringLiteral("\" e' incompleta (l'ultimo record e' troncato): si usano i primi ") +
         QString::number(record) + QStringLiteral(" comuni"));
}

}  // namespace

void AzzeraStatoComuni() {
  ComuneTrovato.clear();
  CapTrovato.clear();
  ProvinciaTrovata.clear();
  RegioneTrovata.clear();
  CercaCapOk = false;
  FormatoCap2021Ok = false;
  LarghezzaNomeCap = 40;
  PosizioneCap = -1;
  FraseRicercaComune.clear();
  FileSegnalati().clear();
}

QString NomeFileCap() {
  bool formato = false;
  const QString file = FileModo(CercaCapOk, formato);
  FormatoCap2021Ok = formato;
  LarghezzaNomeCap = LarghezzaNomeFormato(formato);
  return file;
}

QString NormalizzaComune(const QString& testo) {
  QString t = MaiuscoloAscii(TogliAccenti(testo));
  qsizetype inizio = 0;
  qsizetype fine = t.size();
  while (inizio < fine && t.at(inizio).unicode() < 33) ++inizio;
  while (fine > inizio && t.at(fine - 1).unicode() < 33) --fine;
  return t.mid(inizio, fine - inizio);
}

// Expects text already normalised, as lower-case letters are dropped and not converted. "REGGIO
// NELL'EMILIA" becomes "REGGIONELLEMILIA", so blanks, apostrophes and dashes make no difference in
// a comparison, while a '+' does.
QString ChiaveComune(const QString& testo) {
  QString chiave;
  chiave.reserve(testo.size());
  for (QChar c : testo) {
    const char16_t u = c.unicode();
    if (u == u'+' || (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z')) chiave += c;
  }
  return chiave;
}

// The sort before saving and the search both use this key. A change to it would leave existing
// files out of order for the binary search until they are saved again.
QString ChiaveOrdinamentoComune(const QString& nome) {
  return ChiaveComune(NormalizzaComune(nome));
}

// 4 bytes of row number, 1 of state, 1 of text length, then 100 or 50 of text.
int DimensioneRecordCap(bool formato2021) {
  return formato2021 ? 106 : 56;
}

int LarghezzaNomeFormato(bool formato2021) {
  return formato2021 ? 90 : 40;
}

QByteArray ComponiRecordCap(bool formato2021, int numeroRiga, const RigaComune& riga) {
  const int larghezza = LarghezzaNomeFormato(formato2021);
  const int capacita = CapacitaTestoCap(formato2021);
  // The true argument makes leftJustified cut as well as pad, so an overlong name loses its end
  // and the province and code stay at their fixed places.
  const QString testo = (riga.citta.leftJustified(larghezza, QLatin1Char(' '), true) +
                         riga.provincia.leftJustified(2, QLatin1Char(' '), true) +
                         riga.codice.leftJustified(5, QLatin1Char(' '), true) + QLatin1Char('N'))
                            .leftJustified(capacita, QLatin1Char(' '), true);
  QByteArray dati(DimensioneRecordCap(formato2021), '\0');
  qToLittleEndian<qint32>(numeroRiga, dati.data());
  dati[4] = riga.stato;
  dati[InizioTestoComune] = static_cast<char>(capacita);
  const QByteArray byte = platform::AWindows1252(testo);
  // Needs one byte per character: the text has exactly capacita characters, which fill the record
  // up to its end.
  std::copy(byte.begin(), byte.end(), dati.begin() + InizioTestoComune + 1);
  return dati;
}

bool ScomponiRecordCap(bool formato2021, const QByteArray& dati, int& numeroRiga,
                       RigaComune& riga) {
  if (dati.size() != DimensioneRecordCap(formato2021)) return false;
  numeroRiga = qFromLittleEndian<qint32>(dati.constData());
  riga.stato = dati[4];
  const int lunghezza = std::min<int>(static_cast<unsigned char>(dati[InizioTestoComune]),
                                      CapacitaTestoCap(formato2021));
  const TestoRecord t =
      DividiTesto(platform::DaWindows1252(dati.constData() + InizioTestoComune + 1, lunghezza),
                  LarghezzaNomeFormato(formato2021));
  riga.citta = NomeMostrato(t.nome);
  riga.provincia = t.provincia.trimmed();
  riga.codice = t.codice.trimmed();
  return true;
}

bool LeggiTabellaComuni(const QString& file, bool formato2021, std::vector<RigaComune>& righe,
                        QString& errore) {
  righe.clear();
  errore.clear();
  QByteArray dati;
  if (!platform::LeggiFileIntero(file, dati)) {
    ControllaIOLettura(QStringLiteral("CaricaTabellaCap >>> ") + file);
    errore = QStringLiteral("Impossibile leggere la tabella dei comuni \"") + file + u'"';
    return false;
  }
  const int dimensione = DimensioneRecordCap(formato2021);
  const qsizetype numero = dati.size() / dimensione;
  // An incomplete last record is no failure: the complete ones come back with true, and errore is
  // filled all the same. With 56-byte records, 150 bytes give 2 rows and 38 bytes left over.
  if (dati.size() % dimensione != 0)
    errore = QStringLiteral("La tabella dei comuni \"") + file +
             QStringLiteral("\" e' incompleta (l'ultimo record e' troncato)");
  righe.reserve(std::size_t(numero));
  for (qsizetype i = 0; i < numero; ++i) {
    int numeroRiga = 0;
    RigaComune riga;
    ScomponiRecordCap(formato2021, dati.mid(i * dimensione, dimensione), numeroRiga, riga);
    righe.push_back(riga);
  }
  return true;
}

void OrdinaRigheComuni(std::vector<RigaComune>& righe) {
  // Each key is worked out once and sorted beside its row's index, not rebuilt in every
  // comparison. Towns with equal keys keep their order.
  std::vector<std::pair<QString, std::size_t>> chiavi;
  chiavi.reserve(righe.size());
  for (std::size_t i = 0; i < righe.size(); ++i)
    chiavi.emplace_back(ChiaveOrdinamentoComune(righe[i].citta), i);
  std::stable_sort(chiavi.begin(), chiavi.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<RigaComune> ordinate;
  ordinate.reserve(righe.size());
  for (const auto& [chiave, i] : chiavi) ordinate.push_back(std::move(righe[i]));
  righe = std::move(ordinate);
}

// Works on its own copy of the rows. Those without a town are dropped, and the numbers are given
// after the sort, from 1 in file order.
bool SalvaTabellaComuni(const QString& file, bool formato2021, std::vector<RigaComune> righe,
                        QString& errore) {
  errore.clear();
  righe.erase(std::remove_if(righe.begin(), righe.end(),
                             [](const RigaComune& r) { return r.citta.trimmed().isEmpty(); }),
              righe.end());
  OrdinaRigheComuni(righe);
  QByteArray dati;
  dati.reserve(qsizetype(righe.size()) * DimensioneRecordCap(formato2021));
  int numero = 0;
  for (const RigaComune& r : righe) dati += ComponiRecordCap(formato2021, ++numero, r);

  // The previous table stays beside the new one as a copy; the table itself is only ever
  // replaced whole, so a failed write leaves it as it was.
  const QString percorso = platform::TrovaPercorso(file);
  if (QFileInfo::exists(percorso)) {
    const QFileInfo info(percorso);
    const QString copia =
        info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".Bak");
    // QFile::copy does not overwrite, so the older copy has to go first. "Cap2014.cap" is kept as
    // "Cap2014.Bak", and a failed copy does not stop the save.
    QFile::remove(copia);
    QFile::copy(percorso, copia);
  }
  QString motivo;
  if (!platform::SalvaFileIntero(percorso, dati, &motivo)) {
    ControllaIOScrittura(QStringLiteral("SalvaTabellaCap >>> ") + percorso);
    errore = QStringLiteral("Impossibile salvare la tabella dei comuni \"") + percorso +
             QStringLiteral("\": ") + motivo;
    return false;
  }
  return true;
}

std::vector<RigaComune> ComuniDistribuiti(bool modoCap) {
  std::vector<RigaComune> righe;
  QFile f(QStringLiteral(":/comuni/comuni.txt"));
  if (!f.open(QIODevice::ReadOnly)) return righe;
  const QStringList linee = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
  righe.reserve(std::size_t(linee.size()));
  for (const QString& linea : linee) {
    if (linea.isEmpty() || linea.startsWith(QLatin1Char('#'))) continue;
    const QStringList campi = linea.split(QLatin1Char(';'));
    if (campi.size() < 4) continue;
    const bool attivo = campi[3] == QLatin1String("A");
    // With modoCap only active towns are taken, with a blank code; the other mode keeps the
    // inactive ones too, so that ComuneDaCodice can find their codes.
    if (modoCap && !attivo) continue;
    righe.push_back({campi[0], campi[1], modoCap ? QString() : campi[2], 'N'});
  }
  return righe;
}

bool PreparaTabellaComuni(bool modoCap) {
  bool formato = false;
  const QString file = FileModo(modoCap, formato);
  if (platform::EsisteFile(file)) return true;
  const QString nuovo = PercorsoFileAltri(modoCap ? FileCap2021 : FileCodiciFiscali);
  QString motivo;
  if (!platform::CreaCartella(QFileInfo(nuovo).absolutePath(), &motivo)) {
    MostraErrore(QStringLiteral("Impossibile creare la tabella dei comuni \"") + nuovo +
                 QStringLiteral("\": ") + motivo);
    return false;
  }
  QString errore;
  // modoCap doubles as the format, which must agree with what FileModo reports for the new file:
  // wide for FileCap2021, narrow for FileCodiciFiscali.
  if (!SalvaTabellaComuni(nuovo, modoCap, ComuniDistribuiti(modoCap), errore)) {
    MostraErrore(errore);
    return false;
  }
  return true;
}

bool ComuneDaCodice(const QString& codice, QString& comune, QString& provincia) {
  const QString cercato = codice.trimmed().toUpper();
  if (cercato.isEmpty() || !PreparaTabellaComuni(false)) return false;
  bool formato = false;
  const QString file = FileModo(false, formato);
  std::vector<RigaComune> righe;
  QString errore;
  if (!LeggiTabellaComuni(file, formato, righe, errore)) return false;
  // The table is sorted by town and not by code, so the rows are tried in turn and the first match
  // wins.
  for (const RigaComune& r : righe) {
    if (r.codice.toUpper() != cercato) continue;
    comune = r.citta;
    provincia = r.provincia;
    return true;
  }
  return false;
}

bool CercaComuneInFile(const QString& citta, bool modoTrattino) {
  PosizioneCap = -1;
  if (citta.trimmed().isEmpty()) return false;
  const QString chiave = ChiaveOrdinamentoComune(citta);
  const QString file = NomeFileCap();
  platform::FileDati dati;
  if (!dati.Apri(file, platform::FileDati::Modo::Lettura)) {
    ControllaIOLettura(QStringLiteral("CercaComune >>> ") + file);
    return false;
  }
  PosizioneCap = 1;
  const int dimensione = DimensioneRecordCap(FormatoCap2021Ok);
  const qint64 byte = dati.Dimensione();
  const int numero = int(byte / dimensione);
  if (byte % dimensione != 0) SegnalaTabellaTroncata(file, numero);
  const int larghezza = LarghezzaNomeCap;

  // The key of a record's name: the whole name, or in dash mode the name before its "-".
  const auto chiaveRecord = [larghezza](const QString& testo, bool trattino) {
    // The dash has to be found in the stored name, because ChiaveComune drops it from the key.
    QString nome = testo.left(larghezza);
    if (trattino) {
      const qsizetype meno = nome.indexOf(QLatin1Char('-'));
      if (meno >= 0) nome.truncate(meno);
    }
    return ChiaveOrdinamentoComune(nome);
  };

  // The first record whose key is not below the searched one (the table is sorted by it).
  int basso = 0;
  // With the keys ANCONA, BARI, ROMA and BARI searched, medio 1 is not below, so alto becomes 1;
  // medio 0 is below, so basso becomes 1 and the loop ends. Whole names are compared even in dash
  // mode, as the file is sorted by them.
  int alto = numero;
  QString testo;
  while (basso < alto) {
    const int medio = (basso + alto) / 2;
    if (!LeggiRecord(dati, medio, testo)) return false;
    PosizioneCap = medio;
    if (chiaveRecord(testo, false) < chiave)
      basso = medio + 1;
    else
      alto = medio;
  }
  if (basso >= numero) return false;
  if (!LeggiRecord(dati, basso, testo)) return false;
  PosizioneCap = basso;
  // A record "BOLZANO-BOZEN" has the whole key BOLZANOBOZEN, so a search for BOLZANO can stop at
  // it. Dash mode then accepts it by the part before the dash; otherwise it is refused.
  if (chiaveRecord(testo, modoTrattino) != chiave) return false;
  // A name that another record shares is ambiguous: the list decides.
  QString vicino;
  // Equal whole names stand side by side after the sort, so checking the two neighbours is enough
  // for them. PosizioneCap stays on the record found when the name is refused as ambiguous.
  for (int altro : {basso - 1, basso + 1}) {
    if (altro < 0 || altro >= numero) continue;
    if (!LeggiRecord(dati, altro, vicino)) return false;
    if (chiaveRecord(vicino, modoTrattino) == chiave) return false;
  }
  const TestoRecord t = DividiTesto(testo, larghezza);
  CapTrovato = t.codice.trimmed();
  ProvinciaTrovata = t.provincia.trimmed();
  ComuneTrovato = NomeMostrato(t.nome);
  if (modoTrattino) {
    const qsizetype meno = ComuneTrovato.indexOf(QLatin1Char('-'));
    if (meno >= 0) ComuneTrovato = ComuneTrovato.left(meno).trimmed();
  }
  RegioneTrovata = RegioneProvincia(ProvinciaTrovata);
  return true;
}

}  // namespace qo
