/*
 * Lays out the default fields of an archive in memory and writes the standard archives that a data
 * folder lacks. CreaArchiviPredefiniti goes through four kinds and hands each absent one to
 * CreaArchivioPredefinito, which fills a temporary context through ImpostaCampiPredefiniti and
 * saves its files from it. The field list comes from CampiCatalogo, and record positions and the
 * size class are worked out from it. The layout has to come before any writing, because the record
 * file needs the size class and the structure file needs the field definitions.
 */
#include "registry/archive/default_archives.h"

#include "foundation/files/file_names.h"
#include "foundation/files/logs.h"
#include "foundation/globals.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/archive_options.h"
#include "registry/archive/archive_record_file.h"
#include "registry/archive/archive_structure.h"
#include "registry/archive/field_catalogue.h"
#include "registry/archive/registry_files.h"

#include <memory>
#include <vector>

namespace qo {

namespace {

struct CampoIniziale {
  QString nome;
  int lunghezza = 0;
  int numero = 0;  // the catalogue number whose attributes it takes; 0 none
};

// The fields of a catalogue kind in number order; numbers whose default length is 0 are
// not created.
std::vector<CampoIniziale> CampiCatalogo(int tipoCatalogo) {
  std::vector<CampoIniziale> campi;
  if (tipoCatalogo == 0 || tipoCatalogo == 1 || tipoCatalogo == 2) {
    // Highest catalogue number tried, not the number of fields. A skipped number leaves no gap: if
    // number 3 had length 0, number 4 would become the third field, which is why each entry
    // carries its own number.
    const int quanti = tipoCatalogo == 0 ? 95 : tipoCatalogo == 1 ? 76 : 56;
    for (int n = 1; n <= quanti; ++n) {
      const int lunghezza = LunghezzaCampoPredefinita(n, tipoCatalogo);
      if (lunghezza <= 0) continue;
      QString nome;
      if (tipoCatalogo == 0)
        nome = NomeCampoArticoloPredefinito(n);
      else
        NomeCampoPredefinitoAnagrafica(n, tipoCatalogo, nome);
      campi.push_back({nome, lunghezza, n});
    }
    return campi;
  }
  // A new archive: the address fields of the customers' catalogue and two telephones.
  for (int n = 1; n <= 8; ++n) {
    QString nome;
    NomeCampoPredefinitoAnagrafica(n, 1, nome);
    // Name and length come from the customers' catalogue, but the 0 keeps its type, page, colour
    // and format from being applied.
    campi.push_back({nome, LunghezzaCampoPredefinita(n, 1), 0});
  }
  campi.push_back({QStringLiteral("Telefono"), 24, 0});
  campi.push_back({QStringLiteral("Cellulare"), 24, 0});
  return campi;
}

// A kind with its own catalogue is its own catalogue number; -1 matches none of them, so
// CampiCatalogo falls through to the fields of a new archive.
int CatalogoDelTipo(int tipo) {
  switch (tipo) {
    case AArticoli78:
    case AClienti7:
    case AFornitori7:
      return tipo;
    default:
      return -1;
  }
}

bool EsisteInArchivi(const QString& nome) {
  return platform::EsisteFile(PercorsoCompleto(DirArchivi, nome));
}

// Writes the files of one standard archive: record file, structure, default names and
// options. True when the record and structure files are there afterwards.
bool CreaArchivioPredefinito(int tipo) {
  const QString nome = NomeArchivioStandard(tipo);
  RecArchivio* contesto = nullptr;
  CreaContestoArchivio(contesto);
  // Owns the context from here on, so the early return below frees it too.
  std::unique_ptr<RecArchivio> proprietario(contesto);
  contesto->TipoArc7 = Tarchivio(tipo);
  contesto->NOME_ARCH7 = nome;
  ImpostaCampiPredefiniti(contesto, CatalogoDelTipo(tipo));
  if (tipo == APersonale78) {
    contesto->DAT.NomeElementi2p = QStringLiteral("Elementi");
    contesto->DAT.NomeElemento1s = QStringLiteral("Elemento");
  }
  QualificaNomiFileCampi(contesto);
  CaricaNomiCampiPredefiniti(contesto);

  CREA_ARC_REC2(contesto, nome, contesto->TP_ARC, true);
  if (!SAVE_A1K(nome, contesto->Arita, contesto->TP_ARC, contesto->DatiCampi, contesto->NUMARCH) ||
      !SaveNomeCampiDef(contesto))
    return false;
  SalvaDatiArchivio(contesto);
  // CREA_ARC_REC2 hands back no result here, so a record file that was not created shows up only
  // in this check.
  return EsisteInArchivi(nome + QStringLiteral(".A1R")) &&
         EsisteInArchivi(nome + QStringLiteral(".A1K"));
}

}  // namespace

void ImpostaCampiPredefiniti(RecArchivio* archivio, int tipoCatalogo) {
  if (archivio == nullptr) return;
  archivio->DAT.TipoArchArticoliOk = tipoCatalogo == 0;
  ImpostaDatiArchDefault(archivio);
  AzzeraDefinizioniCampi(archivio);
  const std::vector<CampoIniziale> campi = CampiCatalogo(tipoCatalogo);
  // Record positions count from 1. Two fields of 24 alone would start at 1 and 25 and leave inizio
  // at 49, hence the total of inizio - 1 = 48 passed on for the size class.
  int inizio = 1;
  int i = 0;
  for (const CampoIniziale& c : campi) {
    if (++i > MaxCampiArchivio) break;
    INF_CAMPI& campo = archivio->DatiCampi[i];
    campo.NomeCampo = c.nome;
    campo.InizioCampo = inizio;
    campo.LunghCampo = c.lunghezza;
    if (c.numero > 0) {
      int tipoValore = 0;
      int pagina = 0;
      int colore = 0;
      int formato = 0;
      // Looked up by catalogue number, since the position i may differ from it after skipped
      // numbers.
      TipoCampoPredefinito(c.numero, tipoCatalogo, tipoValore, pagina, colore, formato);
      campo.NUMOK = tipoValore;
      campo.ARRNM = formato;
      campo.NumPgVis = pagina;
      campo.Colore = colore;
    }
    inizio += c.lunghezza;
  }
  archivio->Arita = i;
  archivio->AritaAtt2_0Ana1Ric = {i, i};
  archivio->TP_ARC = ClasseDimensioneRecord(inizio - 1);
  archivio->NUMARCH = NumeroArchivioLibero();
}

bool CreaArchiviPredefiniti() {
  bool ok = true;
  for (int tipo : {int(AClienti7), int(AFornitori7), int(AArticoli78), int(APersonale78)}) {
    const QString nome = NomeArchivioStandard(tipo);
    if (EsisteInArchivi(nome + QStringLiteral(".A1K")) ||
        EsisteInArchivi(nome + QStringLiteral(".A1R")))
      continue;
    if (CreaArchivioPredefinito(tipo)) {
      ScriviLog(1, QStringLiteral("Creato l'archivio ") + nome, 40);
    } else {
      ErroreConSuffisso(QStringLiteral("Impossibile creare l'archivio "), nome);
      // The loop goes on, so one failure does not keep the remaining archives from being created.
      ok = false;
    }
  }
  return ok;
}

}  // namespace qo
