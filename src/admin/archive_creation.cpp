/*
 * Builds the proposed field table for a new archive, checks the table the person edited, and turns
 * it into files on disk. The table travels as a vector of name and length texts, and the row
 * counting is shared by the check and the writing, so both stop at the same last named row. The
 * writing fills the archive context first, because the functions that write the files take their
 * data from it. On success the fourth registry's context and the global name are switched to the
 * new archive.
 */
#include "admin/archive_creation.h"

#include "admin/archive_rename.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/text/number_format.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/archive_options.h"
#include "registry/archive/archive_record_file.h"
#include "registry/archive/archive_structure.h"
#include "registry/archive/field_catalogue.h"
#include "registry/archive/registry_files.h"
#include "registry/archive/registry_names.h"

#include <QFile>

#include <algorithm>
#include <memory>

namespace qo {

namespace {

// Catalogue kinds of the default field names and lengths.
constexpr int CreaCatalogoArticoli = 0;
constexpr int CreaCatalogoClienti = 1;

// A length of zero or less becomes a blank cell, not a "0", so the person sees that no length is
// proposed.
RigaCampoNuovo CreaRigaCampo(const QString& nome, int lunghezza) {
  return {nome, lunghezza > 0 ? QString::number(lunghezza) : QString()};
}

RigaCampoNuovo CreaCampoCliente(int numero) {
  QString nome;
  NomeCampoPredefinitoAnagrafica(numero, CreaCatalogoClienti, nome);
  return CreaRigaCampo(nome, LunghezzaCampoPredefinita(numero, CreaCatalogoClienti));
}

RigaCampoNuovo CreaCampoArticolo(int numero) {
  return CreaRigaCampo(NomeCampoArticoloPredefinito(numero),
                       LunghezzaCampoPredefinita(numero, CreaCatalogoArticoli));
}

// The length of a row as created: a whole number limited to 1..999 (a blank gives 1).
int CreaLunghezzaRiga(const QString& testo, bool& errore) {
  // A blank returns before the conversion, so it never raises the error flag.
  if (TestoVuoto(testo)) return 1;
  bool sbagliato = false;
  const int n = ConvertiInteroFlag(testo, sbagliato);
  if (sbagliato) errore = true;
  // The limits apply to the converted number: 0 becomes 1 and 1200 becomes 999.
  return std::clamp(n, 1, 999);
}

}  // namespace

std::vector<RigaCampoNuovo> CampiInizialiNuovoArchivio(int scelta, const QString& altroArchivio) {
  std::vector<RigaCampoNuovo> campi;
  switch (scelta) {
    case 1:
      for (int n = 1; n <= 8; ++n) campi.push_back(CreaCampoCliente(n));
      campi.push_back(CreaRigaCampo(QStringLiteral("Telefono"), 24));
      campi.push_back(CreaRigaCampo(QStringLiteral("Cellulare"), 24));
      break;
    case 2:
      for (int n = 1; n <= 76; ++n) campi.push_back(CreaCampoCliente(n));
      break;
    case 3: {
      // An empty name after cleaning leaves the list empty, as does a structure that does not
      // load.
      QString nome = NomeArchivioPulito(altroArchivio);
      if (nome.isEmpty()) break;
      int arita = 0, classe = 0, numero = 0;
      auto definizioni = std::make_unique<TINF_CAMPI>();
      AzzeraDefinizioniCampi(*definizioni);
      if (!LOAD_A1K(nome, arita, classe, *definizioni, numero)) break;
      // Field definitions count from 1, and the smaller of the two limits keeps the index within
      // the fields an archive can hold.
      for (int i = 1; i <= std::min(arita, MaxCampiArchivio); ++i)
        campi.push_back(CreaRigaCampo((*definizioni)[std::size_t(i)].NomeCampo,
                                      (*definizioni)[std::size_t(i)].LunghCampo));
      break;
    }
    case 4:
      for (int n = 1; n <= 95; ++n) campi.push_back(CreaCampoArticolo(n));
      break;
    case 5:
      // The order of these numbers is the order of the rows in the table, so field 42 comes before
      // 4 and 5.
      for (int n : {1, 2, 3, 6, 42, 4, 5}) campi.push_back(CreaCampoArticolo(n));
      break;
    default:
      break;
  }
  return campi;
}

// Scans from the end, so blank rows between named ones are counted: names in rows 1 and 4 only
// give 4.
int UltimaRigaConNome(const std::vector<RigaCampoNuovo>& righe) {
  for (int i = int(righe.size()); i >= 1; --i)
    if (!TestoVuoto(righe[std::size_t(i - 1)].nome)) return i;
  return 0;
}

int SommaLunghezzeCampi(const std::vector<RigaCampoNuovo>& righe, bool& errore) {
  errore = false;
  int somma = 0;
  const int n = UltimaRigaConNome(righe);
  for (int i = 0; i < n; ++i) {
    const QString& testo = righe[std::size_t(i)].lunghezza;
    if (TestoVuoto(testo)) continue;
    bool sbagliato = false;
    const int l = ConvertiInteroFlag(testo, sbagliato);
    if (sbagliato) {
      errore = true;
      // The sum goes on past a bad length, so the label can still show the total of the others.
      continue;
    }
    somma += l;
  }
  return somma;
}

QString TestoLunghezzaRecord(int somma) {
  return QStringLiteral("Lunghezza record: ") + QString::number(somma) + u'/' +
         QString::number(LunghezzaMaxRecordNuovo);
}

// Bad lengths are tested first, because the sum leaves them out and would be too low to judge.
bool ControllaLunghezzaRecord(const std::vector<RigaCampoNuovo>& righe) {
  bool errore = false;
  const int somma = SommaLunghezzeCampi(righe, errore);
  if (errore) {
    SegnalaDatiErrati(true, QString());
    return false;
  }
  // Fields beyond the 240 an archive holds would be lost without a word.
  if (ErroreSe(UltimaRigaConNome(righe) > MaxCampiArchivio,
               QStringLiteral("Un archivio può avere al massimo 240 campi")))
    return false;
  if (somma > LunghezzaMaxRecordNuovo) {
    MostraErrore(QStringLiteral("Superata la lunghezza max del record ") + QString::number(somma) +
                 QStringLiteral(" / ") + QString::number(LunghezzaMaxRecordNuovo));
    return false;
  }
  return true;
}

bool CreaArchivio(RecArchivio* contesto, const QString& nome,
                  const std::vector<RigaCampoNuovo>& righe) {
  ImpostaDatiArchMultiDefault(contesto);
  ImpostaDatiArchDefault(contesto);
  AzzeraDefinizioniCampi(contesto);
  const int n = std::min(UltimaRigaConNome(righe), MaxCampiArchivio);
  if (n <= 0) return true;
  bool errore = false;
  // Field positions count from 1 and follow on without gaps. Lengths 24 and 10 give starts 1 and
  // 25, and inizio ends at 35, so the record length passed on below is 34.
  int inizio = 1;
  for (int i = 1; i <= n; ++i) {
    const RigaCampoNuovo& riga = righe[std::size_t(i - 1)];
    INF_CAMPI& campo = contesto->DatiCampi[std::size_t(i)];
    // An unnamed row between named ones still becomes a field, with "..." as its name.
    campo.NomeCampo = TestoODefault(riga.nome, QStringLiteral("..."));
    campo.LunghCampo = CreaLunghezzaRiga(riga.lunghezza, errore);
    campo.InizioCampo = inizio;
    inizio += campo.LunghCampo;
  }
  SegnalaDatiErrati(errore, QString());
  const QString archivio = NomeArchivioPulito(nome);
  contesto->Arita = n;
  contesto->AritaAtt2_0Ana1Ric = {n, n};
  contesto->NOME_ARCH7 = archivio;
  contesto->TP_ARC = ClasseDimensioneRecord(inizio - 1);
  contesto->NUMARCH = NumeroArchivioLibero();
  contesto->TipoArc7 = APersonale78;
  contesto->DAT.NomeFArchivio7 = NomeFileArchivioCap(contesto);
  contesto->DAT.NomeElementi2p = QStringLiteral("Elementi");
  contesto->DAT.NomeElemento1s = QStringLiteral("Elemento");
  QualificaNomiFileCampi(contesto);

  // An archive of the same name (the person confirmed its replacement) is moved aside until
  // the new files are all written.
  ArchivioMessoDaParte vecchio(archivio);
  // Nothing new has been written yet, so this return needs no removal of files.
  if (!vecchio.Riuscito()) return false;
  const QStringList file = FileArchivioNome(archivio);
  auto rimuoviNuovi = [&] {
    for (const QString& f : file) QFile::remove(f);
  };
  CREA_ARC_REC2(ArchivioContatti ? ArchivioContatti : contesto, archivio, contesto->TP_ARC, true);
  // The result of the creation call is not used; the presence of the file tells whether it worked,
  // and each later step runs only if the one before succeeded.
  bool scritto = QFile::exists(file[1]);
  if (scritto) scritto = SalvaStrutturaArchivio(contesto, false, true);
  if (scritto) scritto = SalvaDatiArchivio(contesto);
  if (!scritto) {
    // The new files go first, since the old ones come back under the same names.
    rimuoviNuovi();
    vecchio.Ripristina();
    ErroreConSuffisso(QStringLiteral("Impossibile creare l'archivio "), archivio);
    return false;
  }
  vecchio.Conferma();
  LiberaElementi(contesto);
  // Without a fourth registry context the files are still created, but nothing is loaded.
  // Otherwise its old elements are released before the name changes and the new archive is loaded.
  if (ArchivioContatti) {
    LiberaElementi(ArchivioContatti);
    ArchivioContatti->NOME_ARCH7 = archivio;
    NomeArchivioContatti = archivio;
    CaricaArchivio(ArchivioContatti, archivio, !ModoRete || PostazioneServer, false);
  }
  return true;
}

}  // namespace qo
