/*
 * Works out the names of the files that go with a registry, finds a free archive number, writes a
 * lookup table from the elements and looks for duplicates. Elements are reached by following Psucc
 * from PE, and their fields are read by position or by field number. Both duplicate checks compare
 * each element with those after it and log what they find. The check on codes also gives the later
 * element a new code and rewrites its record, while the check on fields changes nothing.
 */
#include "registry/archive/registry_files.h"

#include "foundation/dates/dates.h"
#include "foundation/files/file_names.h"
#include "foundation/files/logs.h"
#include "foundation/globals.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/colours.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "registry/archive/archive_record_file.h"
#include "registry/archive/registry_names.h"
#include "registry/services/registry_services.h"
#include "registry/values/field_queries.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QStringList>
#include <QTextStream>

#include <cstdlib>
#include <vector>

namespace qo {

namespace {

QString NelleCartellaArchivi(const QString& nome) {
  return PercorsoCompleto(DirArchivi, nome);
}

// The last part of a name that may carry folders (either separator): a name read from a
// structure file never leads outside the archives folder.
QString SoloNomeFile(const QString& nome) {
  // Backslashes become slashes first, so one search finds the last separator of either kind:
  // "Dati\x/Listino" gives "Listino". Without a separator lastIndexOf gives -1 and the whole name
  // is kept. A name that ends in a separator gives an empty string, which callers have to expect.
  QString testo = nome;
  testo.replace(QLatin1Char('\\'), QLatin1Char('/'));
  testo = testo.mid(testo.lastIndexOf(QLatin1Char('/')) + 1);
  return testo == QLatin1String("..") || testo == QLatin1String(".") ? QString() : testo;
}

QString TestoDuplicato(const RecArchivio* archivio, const ELEM* elemento) {
  return archivio->DAT.TipoArchArticoliOk ? CodiceDescrArticolo(archivio, elemento)
                                          : PrimoCampoElemento(archivio, elemento);
}

}  // namespace

QString NomeFileFoto(const RecArchivio* archivio, const ELEM* elemento, bool secondaFoto) {
  // A missing archive or element still yields a path, to a fixed file name, so callers never get
  // an empty string.
  if (elemento == nullptr || archivio == nullptr)
    return NelleCartellaArchivi(QStringLiteral("Null.jpg"));
  const int codice = elemento->CodiceInt;
  // Photos are spread over ten folders by the last digit of the code. Code 1234 of archive 7 gives
  // Dati/d4/F007_000001234.jpg, with _2 before the extension for the second photo. The remainder
  // of a negative code is negative, hence the abs. Changing the widths or the folder rule would
  // lose the link to photos already stored.
  const QString cartella = QStringLiteral("Dati/d%1").arg(std::abs(codice % 10));
  QString nome = QStringLiteral("F%1_%2")
                     .arg(archivio->NUMARCH, 3, 10, QLatin1Char('0'))
                     .arg(codice, 9, 10, QLatin1Char('0'));
  if (secondaFoto) nome += QStringLiteral("_2");
  return NelleCartellaArchivi(cartella + QLatin1Char('/') + nome + QStringLiteral(".jpg"));
}

QString CodiceElementoPerFile(const RecArchivio* archivio, const ELEM* elemento) {
  if (archivio == nullptr || elemento == nullptr) return {};
  // The identifying text is field 1 for articles and field 8 for the other registries.
  const int numero = archivio->TipoArc7 == AArticoli78 ? 1 : 8;
  return SoloStampabili(PulisciTesto(LeggiCampoElementoNum(archivio, elemento, numero)));
}

QString NomeFotoTemporanea() {
  return PercorsoFileTmp(QStringLiteral("FotoTemp.jpg"));
}

// The digit for the registry kind follows the prefix directly, with no separator: prefix "X", kind
// AArticoli78 and number 15 give "X315". Kinds not tested below share the digit 2.
QString NomeFileElemento(const QString& prefisso, Tarchivio tipo, int numero) {
  QChar cifra = QLatin1Char('2');
  if (tipo == AArticoli78)
    cifra = QLatin1Char('3');
  else if (tipo == AClienti7)
    cifra = QLatin1Char('1');
  else if (tipo == APersonale78)
    cifra = QLatin1Char('4');
  return prefisso + cifra + QString::number(numero);
}

QString PrefissoTabellaCampo(Tarchivio tipo, const QString& nomeCampo, const QString& nomeTabella,
                             bool condividiTabelleClienti) {
  // A table name set on the field wins over all the rules below and is returned as it stands;
  // cleaning serves only to tell whether it is blank.
  if (!PulisciTesto(nomeTabella).isEmpty()) return nomeTabella;
  QString prefisso = QStringLiteral("X_");
  switch (tipo) {
    case AArticoli78:
      prefisso = QStringLiteral("As_");
      break;
    case AClienti7:
      prefisso = QStringLiteral("C_");
      break;
    case AFornitori7:
      prefisso = QStringLiteral("F_");
      break;
    case APersonale78:
      prefisso = QStringLiteral("P_");
      break;
    default:
      break;
  }
  // With sharing on, these six supplier fields use the customers' prefix, so both registries
  // arrive at the same table name. The comparison is exact, case included, and any other supplier
  // field keeps F_.
  if (condividiTabelleClienti && tipo == AFornitori7) {
    static const QStringList condivisi = {
        QStringLiteral("Provincia"),       QStringLiteral("Regione"),
        QStringLiteral("Codice Scadenze"), QStringLiteral("Categoria A"),
        QStringLiteral("Categoria B"),     QStringLiteral("Categoria C")};
    if (condivisi.contains(PulisciTesto(nomeCampo))) prefisso = QStringLiteral("C_");
  }
  return prefisso + NomeFileDaTesto(nomeCampo);
}

// Reads the number from each structure file and then draws at random among the free ones. Nothing
// is reserved: until a structure file with the new number exists, another call may return the same
// one.
int NumeroArchivioLibero() {
  std::vector<bool> usato(1000, false);
  const QDir cartella(RisolviCartellaRelativa(DirArchivi));
  const QStringList strutture =
      cartella.entryList({QStringLiteral("*.A1K"), QStringLiteral("*.a1k")}, QDir::Files);
  for (const QString& nome : strutture) {
    QFile file(cartella.filePath(nome));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) continue;
    QTextStream flusso(&file);
    // The archive number is on the third line, so two lines are read and dropped.
    flusso.readLine();
    flusso.readLine();
    bool ok = false;
    const int numero = flusso.readLine().trimmed().toInt(&ok);
    // The range test keeps the index inside the vector, whose 1000 slots make 999 the last usable
    // one.
    if (ok && numero >= 1 && numero <= 999) usato[numero] = true;
  }
  bool pieno = true;
  // Only 1 to 998 count towards a full folder. This test has to come before the draw below, which
  // would never end with no free number; 999 is kept out of the draw and returned when the rest
  // are taken.
  for (int n = 1; n <= 998 && pieno; ++n)
    if (!usato[n]) pieno = false;
  if (pieno) {
    MostraErrore(QStringLiteral("ATTENZIONE 998 archivi su disco"));
    return 999;
  }
  for (;;) {
    // bounded(998) gives 0 to 997, hence the + 1 to reach 1 to 998. The draw repeats until it hits
    // a free number.
    const int n = static_cast<int>(QRandomGenerator::global()->bounded(998));
    if (!usato[n + 1]) return n + 1;
  }
}

bool ArchivioPrincipale(const QString& nomeFile, bool mostraErrore) {
  // Folder and extension are dropped and case is ignored, so "Archivi/clienti.a1k" is recognised
  // as CLIENTI. The suppliers' file name is the eight-letter FORNITOR, without a final I.
  QString nome = SoloNomeFile(nomeFile);
  const qsizetype punto = nome.lastIndexOf(QLatin1Char('.'));
  if (punto >= 0) nome = nome.left(punto);
  const QString maiuscolo = nome.toUpper();
  const bool principale = maiuscolo == QLatin1String("CLIENTI") ||
                          maiuscolo == QLatin1String("FORNITOR") ||
                          maiuscolo == QLatin1String("ARTICOLI");
  if (principale && mostraErrore)
    ErroreConSuffisso(QStringLiteral("Non è possibile selezionare l'archivio "),
                      maiuscolo.left(1) + maiuscolo.mid(1).toLower());
  return principale;
}

int ColoreArchivio(Tarchivio tipo, bool piuChiaro) {
  int colore = 0xEFEFEF;
  if (tipo == AClienti7)
    colore = ColoreRigheAlterne;
  else if (tipo == AFornitori7)
    colore = ColoreRigheAlterneAcquisti;
  else if (tipo == APersonale78)
    colore = 0xFBFBFB;
  return piuChiaro ? CambiaLuminosita(colore, 60) : colore;
}

bool CreaTabellaDaArchivio(RecArchivio* archivio) {
  // Field 1 must be active because it supplies both the key of each row and the name of the table.
  if (!CampoAttivoValido(archivio, 1)) return false;
  const bool articoli = archivio->DAT.TipoArchArticoliOk;
  const int pos1 = NumCampoAttivo(archivio, 1);
  const int pos2 = NumCampoAttivo(archivio, articoli ? 3 : 2);
  const QString tabella = SoloNomeFile(PulisciTesto(archivio->DatiCampi[pos1].NFTAB));
  if (tabella.isEmpty()) return false;
  QStringList righe;
  for (const ELEM* e = archivio->PE; e != nullptr; e = e->Psucc) {
    const QString chiave = PulisciControlli(LeggiCampoElemento(archivio, e, pos1));
    // An element with a blank key is left out, since its row could not be looked up.
    if (PulisciTesto(chiave).isEmpty()) continue;
    const QString secondo = PulisciTesto(LeggiCampoElemento(archivio, e, pos2));
    if (articoli) {
      // Each element takes two lines, the key and then its text marked with "<<": code "A10" with
      // description "Vite" gives "A10" and "<<Vite".
      righe << chiave << QStringLiteral("<<") + secondo;
    } else {
      // Outside articles the key joins fields 1 and 2 with colons and dashes turned into spaces,
      // so "Alfa-Beta" and "Srl" give "Alfa Beta Srl"; field 4 goes on the marked line.
      righe << PulisciTesto(SpaziPerSeparatori(chiave + QLatin1Char(' ') + secondo))
            << QStringLiteral("<<") + PulisciTesto(LeggiCampoElementoNum(archivio, e, 4));
    }
  }
  return platform::SalvaRigheTesto(NelleCartellaArchivi(tabella + QStringLiteral(".tab")), righe);
}

// The first element with a code keeps it and later ones are renumbered. With codes 5, 5, 5 the
// first pass changes the second and third, so later passes no longer see them as equal. The result
// tells whether duplicates were found, not whether records were rewritten.
bool ControllaCodiciDuplicati(RecArchivio* archivio) {
  if (archivio == nullptr) return false;
  bool trovato = false;
  for (ELEM* e = archivio->PE; e != nullptr; e = e->Psucc) {
    for (ELEM* f = e->Psucc; f != nullptr; f = f->Psucc) {
      if (f->CodiceInt != e->CodiceInt) continue;
      if (!trovato)
        LogErrArch(QStringLiteral("***** Errori su archivio ") + TitoloArchivio(archivio) +
                   QStringLiteral(" rilevati il ") + DataOggiTesto());
      trovato = true;
      LogErrArch(TestoDuplicato(archivio, e) + QStringLiteral("  =  ") +
                 TestoDuplicato(archivio, f) + QStringLiteral(" (modificato)"));
      // The archive is opened and closed for each duplicate. A failed open skips the element
      // before its code in memory is touched, and also skips the close, which belongs to a
      // successful open.
      if (!ApriArchivio(archivio, true, false)) continue;
      std::int32_t codice = 0;
      char stato = 0;
      QString testo;
      // The record is rewritten only when it was read: an unread record would be blanked.
      if (LeggiRecordArchivio(archivio, f->NUM_REC, codice, stato, testo)) {
        // The new code is set on the element first, then written together with the text just read,
        // so memory and record carry the same code. The code and status read from the record are
        // not used.
        f->CodiceInt = NuovoCodiceInterno(archivio);
        AggiornaAnagrafica(archivio, f->NUM_REC, testo, false, f->CodiceInt);
      }
      ChiudiArchivio(archivio);
    }
  }
  return trovato;
}

bool ControllaDuplicatiArchivio(RecArchivio* archivio) {
  if (archivio == nullptr) return false;
  const int c1 = archivio->DAT.CAMPO_EL_CONTR1;
  const int c2 = archivio->DAT.CAMPO_EL_CONTR2;
  // The first control field is required and the second optional: without a valid first one there
  // is nothing to compare.
  if (!IndiceValido(c1, archivio->Arita)) return false;
  const bool secondoAttivo = IndiceValido(c2, archivio->Arita);
  int conteggio = 0;
  for (const ELEM* e = archivio->PE; e != nullptr; e = e->Psucc) {
    const QString a1 = PulisciTesto(LeggiCampoElemento(archivio, e, c1));
    const QString a2 =
        secondoAttivo ? PulisciTesto(LeggiCampoElemento(archivio, e, c2)) : QString();
    for (const ELEM* f = e->Psucc; f != nullptr; f = f->Psucc) {
      // The fields are compared crosswise, so a value in the first control field of one element
      // also matches the same value in the second field of another.
      for (int posF : {c1, c2}) {
        if (posF == c2 && !secondoAttivo) continue;
        const QString b = PulisciTesto(LeggiCampoElemento(archivio, f, posF));
        // Blank values never count as duplicates. This also keeps a2, empty when the second field
        // is off, from matching.
        if (b.isEmpty()) continue;
        int posE = 0;
        // If both fields of the earlier element hold the value, only the first is reported, so
        // each field of the later element gives at most one line per pair.
        if (b == a1)
          posE = c1;
        else if (b == a2)
          posE = c2;
        if (posE == 0) continue;
        if (conteggio == 0)
          LogErrArch(QStringLiteral("***** Presenza di duplicati su archivio ") +
                     TitoloArchivio(archivio) + QStringLiteral(" rilevati il ") + DataOggiTesto());
        ++conteggio;
        LogErrArch(QString::number(conteggio) + QStringLiteral(") ") +
                   LeggiNomeCampo(archivio, posE) + QStringLiteral(": ") + (posE == c1 ? a1 : a2) +
                   QStringLiteral("  =  ") + b + QStringLiteral(" :") +
                   LeggiNomeCampo(archivio, posF));
        // The check stops at 30 logged matches, which bounds the log and cuts short the comparison
        // of all pairs.
        if (conteggio >= 30) return true;
      }
    }
  }
  return conteggio > 0;
}

}  // namespace qo
