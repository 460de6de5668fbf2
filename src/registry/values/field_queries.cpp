/*
 * Answers questions about an archive's fields, searches its element list by field content and
 * updates single fields in the record file. Some functions take a field number, which
 * NumCampoAttivo turns into a position, others the position itself; mixing the two reads the wrong
 * field. Searches leave the first hit in PElemtr, which they clear before walking the list, so a
 * failed search keeps no old hit. EsisteDuplicatoControllo leaves its outcome in two globals that
 * MsgDuplicatoControllo reads, so it has to run first. The updates open the archive, change the
 * record text, save it and close again.
 */
#include "registry/values/field_queries.h"

#include "foundation/dates/dates.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/text_utils.h"
#include "registry/archive/archive_record_file.h"
#include "registry/services/registry_services.h"

namespace qo {

// Tells whether the first control field of the element found by the last EsisteDuplicatoControllo
// matched; the next flag does the same for the second control field.
bool DuplicatoControllo1Ok = false;
bool DuplicatoControllo2Ok = false;

void AzzeraStatoInterrogazioniCampi() {
  DuplicatoControllo1Ok = false;
  DuplicatoControllo2Ok = false;
}

namespace {

// DatiCampi may be indexed with a position just after this holds. The null test goes first because
// Arita is read from the archive.
bool PosizioneAttiva(const RecArchivio* archivio, int posizione) {
  return archivio != nullptr && IndiceValido(posizione, archivio->Arita);
}

// The field as stored, padded with blanks to the field's length.
QString CampoComeMemorizzato(const RecArchivio* archivio, const ELEM* elemento, int posizione) {
  // The padding does not cut: with a field length of 5, "AB" gets three blanks, while a longer
  // text stays whole. The position must be active, since DatiCampi is indexed without a test.
  return LeggiCampoElemento(archivio, elemento, posizione)
      .leftJustified(archivio->DatiCampi[posizione].LunghCampo, QLatin1Char(' '));
}

bool ArchivioClientiOFornitori(const RecArchivio* archivio) {
  // The explicit null test matters: a null archive would otherwise equal a registry pointer that
  // is null itself.
  return archivio != nullptr && (archivio == ArchivioClienti || archivio == ArchivioFornitori);
}

// The archive must already be open and the element not null. The code and state that come with the
// record are dropped; just the text and the success are passed on.
bool LeggiRecordElemento(RecArchivio* archivio, const ELEM* elemento, REC_254& record) {
  std::int32_t codice = 0;
  char stato = 0;
  return LeggiRecordArchivio(archivio, elemento->NUM_REC, codice, stato, record.s);
}

}  // namespace

// --- Presence and special fields.

bool CampoAttivoValido(const RecArchivio* archivio, int numero) {
  return archivio != nullptr && IndiceValido(NumCampoAttivo(archivio, numero), archivio->Arita);
}

bool EsisteCampo(const RecArchivio* archivio, int numero) {
  return CampoAttivoValido(archivio, numero);
}

bool HaElementoCorrente(const RecArchivio* archivio) {
  return archivio != nullptr && archivio->PElemtr != nullptr;
}

void SelezionaElementoCorrente(RecArchivio* archivio) {
  if (HaElementoCorrente(archivio)) archivio->PElemtr->ValidoSel = true;
}

// Takes a position and compares it with the place of field 19. Testing the position first keeps an
// out-of-range one from matching an inactive field 19.
bool CampoCodiceScadenze(const RecArchivio* archivio, int posizione) {
  return ArchivioClientiOFornitori(archivio) && PosizioneAttiva(archivio, posizione) &&
         posizione == NumCampoAttivo(archivio, 19);
}

bool CampoTagliaColore(const RecArchivio* archivio, int posizione) {
  if (archivio == nullptr || !archivio->DAT.TipoArchArticoliOk ||
      !PosizioneAttiva(archivio, posizione))
    return false;
  return posizione == NumCampoAttivo(archivio, 50) || posizione == NumCampoAttivo(archivio, 51);
}

int CampoPrefissoPaese(const RecArchivio* archivio) {
  return archivio != nullptr ? 50 : 0;
}

// These are field numbers, not positions. Any archive other than the suppliers, a null one
// included, gets the second set, so callers check the kind of archive before using it.
std::array<int, 3> CampiPagamento(const RecArchivio* archivio) {
  if (archivio != nullptr && archivio == ArchivioFornitori) return {19, 29, 53};
  return {19, 37, 66};
}

// Takes a field number and does not ask whether the field is active; CampoPagamentoAttivo is the
// counterpart for positions and does.
bool CampoPagamento(const RecArchivio* archivio, int numero) {
  if (!TabellaPagamentiUnicaOk || !ArchivioClientiOFornitori(archivio)) return false;
  for (int n : CampiPagamento(archivio))
    if (n == numero) return true;
  return false;
}

bool CampoPagamentoAttivo(const RecArchivio* archivio, int posizione) {
  if (!TabellaPagamentiUnicaOk || !ArchivioClientiOFornitori(archivio) ||
      !PosizioneAttiva(archivio, posizione))
    return false;
  for (int n : CampiPagamento(archivio))
    if (NumCampoAttivo(archivio, n) == posizione) return true;
  return false;
}

QString NomeTabellaPagamentiUnica() {
  return QStringLiteral("TabPag3.tab");
}

bool GestisceVuoti(const RecArchivio* archivio) {
  if (archivio == nullptr) return false;
  // One field missing out of the three is enough for a false result.
  auto presenti = [archivio](int a, int b, int c) {
    return EsisteCampo(archivio, a) && EsisteCampo(archivio, b) && EsisteCampo(archivio, c);
  };
  if (archivio->TipoArc7 == AClienti7) return presenti(74, 75, 76);
  if (archivio->TipoArc7 == AFornitori7) return presenti(54, 55, 56);
  return false;
}

bool CampoConFormula(const RecArchivio* archivio, int numero) {
  if (!CampoAttivoValido(archivio, numero)) return false;
  // The formula is read after the validity test, which guards the index; a formula of blanks
  // counts as none.
  return !PulisciTesto(archivio->DatiCampi[NumCampoAttivo(archivio, numero)].LFORM).isEmpty();
}

int CodFormatoCampo(const RecArchivio* archivio, int posizione, int predefinito) {
  if (!PosizioneAttiva(archivio, posizione)) return predefinito;
  const INF_CAMPI& campo = archivio->DatiCampi[posizione];
  // ARRNM is used as a format just when NUMOK is 1; otherwise the caller's default applies.
  return campo.NUMOK == 1 ? campo.ARRNM : predefinito;
}

int CodFormatoCampoNum(int numero, int predefinito, const RecArchivio* archivio) {
  return CodFormatoCampo(archivio, NumCampoAttivo(archivio, numero), predefinito);
}

int CodFormatoCampoArticoli(int posizione, int predefinito) {
  return CodFormatoCampo(ArchivioArticoli, posizione, predefinito);
}

int CodFormatoCampoNumArticoli(int numero, int predefinito) {
  return CodFormatoCampoNum(numero, predefinito, ArchivioArticoli);
}

QString FormattaDataCampo(const RecArchivio* archivio, int giorno, int mese, int anno,
                          int posizione) {
  // A date with a four-digit year takes ten characters, so a shorter field gets the two-digit
  // year: 2024 becomes 24. With a position that is not active the year stays whole.
  if (PosizioneAttiva(archivio, posizione) && archivio->DatiCampi[posizione].LunghCampo < 10)
    anno %= 100;
  return FormattaData(giorno, mese, anno);
}

double DivisoreCodBarrePeso() {
  if (ArchivioArticoli == nullptr) return 1.0;
  // Values 2 to 4 give 10 to the power of the value less one, so 3 gives 100; any other value
  // gives 1, which leaves a divided number unchanged.
  switch (ArchivioArticoli->DAT.DecimCodBarre_Peso) {
    case 2:
      return 10.0;
    case 3:
      return 100.0;
    case 4:
      return 1000.0;
    default:
      return 1.0;
  }
}

// --- Searches.

void CercaElementoPerCampo(RecArchivio* archivio, const QString& testo, int numero) {
  // There is no return value: the caller reads PElemtr, which is null after a failed search. With
  // a null archive nothing is touched.
  if (archivio == nullptr) return;
  archivio->PElemtr = nullptr;
  if (!CampoAttivoValido(archivio, numero)) return;
  const int posizione = NumCampoAttivo(archivio, numero);
  const TestoCercato cercato(testo);
  for (ELEM* e = archivio->PE; e != nullptr; e = e->Psucc) {
    if (CampoElementoCorrisponde(archivio, e, posizione, cercato)) {
      archivio->PElemtr = e;
      return;
    }
  }
}

bool CercaElementoPerNumero(RecArchivio* archivio, int valore, int numero) {
  if (archivio == nullptr) return false;
  archivio->PElemtr = nullptr;
  // PElemtr is already cleared here, so a refused value or an inactive field also drops the
  // previous hit.
  if (valore <= 0 || !CampoAttivoValido(archivio, numero)) return false;
  const int posizione = NumCampoAttivo(archivio, numero);
  for (ELEM* e = archivio->PE; e != nullptr; e = e->Psucc) {
    if (ConvertiIntero(PulisciTesto(LeggiCampoElemento(archivio, e, posizione))) == valore) {
      archivio->PElemtr = e;
      return true;
    }
  }
  return false;
}

void CercaElementoPerDueCampi(RecArchivio* archivio, const QString& testo, int numero1,
                              int numero2) {
  if (archivio == nullptr) return;
  archivio->PElemtr = nullptr;
  if (!CampoAttivoValido(archivio, numero1) || !CampoAttivoValido(archivio, numero2)) return;
  const int pos1 = NumCampoAttivo(archivio, numero1);
  const int pos2 = NumCampoAttivo(archivio, numero2);
  const QString cercato = PulisciMaiuscolo(testo);
  for (ELEM* e = archivio->PE; e != nullptr; e = e->Psucc) {
    // The first field is padded to its full length before joining: with length 5, "AB" and "CD"
    // are joined with four blanks between them. The searched text goes through the same
    // PulisciMaiuscolo as the joined one.
    const QString unito = CampoComeMemorizzato(archivio, e, pos1) + QLatin1Char(' ') +
                          CampoComeMemorizzato(archivio, e, pos2);
    if (PulisciMaiuscolo(unito) == cercato) {
      archivio->PElemtr = e;
      return;
    }
  }
}

void CercaElementoPerNome(RecArchivio* archivio, const QString& testo) {
  if (archivio == nullptr) return;
  archivio->PElemtr = nullptr;
  if (!CampoAttivoValido(archivio, 1)) return;
  const QString cercato = Maiuscolo(SoloAlfanumerici(testo));
  // An empty text is contained in every text, so without this return the first element would be
  // reported as found.
  if (cercato.isEmpty()) return;
  const int pos1 = NumCampoAttivo(archivio, 1);
  const int pos2 = NumCampoAttivo(archivio, 2);
  for (ELEM* e = archivio->PE; e != nullptr; e = e->Psucc) {
    // The two fields are joined without a blank, so a hit may begin in field 1 and end in field 2.
    // Part of the name is enough, and the first element in list order wins.
    const QString nome =
        LeggiCampoElemento(archivio, e, pos1) + LeggiCampoElemento(archivio, e, pos2);
    if (Maiuscolo(SoloAlfanumerici(nome)).contains(cercato)) {
      archivio->PElemtr = e;
      return;
    }
  }
}

// --- Duplicates of the control fields.

bool EsisteDuplicatoControllo(const RecArchivio* archivio, const QString& valore1,
                              const QString& valore2) {
  // The flags are cleared ahead of the early returns, so that a call that finds nothing leaves no
  // flag from an earlier one.
  DuplicatoControllo1Ok = false;
  DuplicatoControllo2Ok = false;
  if (archivio == nullptr) return false;
  const TestoCercato v1(valore1);
  const TestoCercato v2(valore2);
  const int c1 = archivio->DAT.CAMPO_EL_CONTR1;
  const int c2 = archivio->DAT.CAMPO_EL_CONTR2;
  // The first control field is required, whereas the second may be missing: its value and its
  // position are then left out of the comparison.
  if (!PosizioneAttiva(archivio, c1)) return false;
  const bool secondoAttivo = PosizioneAttiva(archivio, c2);
  const bool usa1 = !v1.Testo().isEmpty();
  const bool usa2 = secondoAttivo && !v2.Testo().isEmpty();
  if (!usa1 && !usa2) return false;
  // A blank value never matches: a blank given value then matches nothing either.
  auto corrisponde = [&](const ELEM* e, int posizione) {
    return (usa1 && CampoElementoCorrisponde(archivio, e, posizione, v1)) ||
           (usa2 && CampoElementoCorrisponde(archivio, e, posizione, v2));
  };
  for (const ELEM* e = archivio->PE; e != nullptr; e = e->Psucc) {
    // Both fields are tested before the decision, so the two flags describe the same element, the
    // first one that matches.
    const bool primo = corrisponde(e, c1);
    const bool secondo = secondoAttivo && corrisponde(e, c2);
    if (primo || secondo) {
      DuplicatoControllo1Ok = primo;
      DuplicatoControllo2Ok = secondo;
      return true;
    }
  }
  return false;
}

QString MsgDuplicatoControllo(const QString& valore1, const QString& valore2) {
  QString testo;
  if (DuplicatoControllo1Ok) testo = QStringLiteral("1> ") + valore1;
  if (DuplicatoControllo2Ok) testo += PulisciTesto(QStringLiteral("   2> ") + valore2);
  return testo;
}

// --- Direct field updates.

void AggiornaCampoElemento(RecArchivio* archivio, ELEM* elemento, int posizione,
                           const QString& valore) {
  // These tests come before the opening, so returning here leaves nothing to close. The caller is
  // not told that nothing was written.
  if (!PosizioneAttiva(archivio, posizione) || elemento == nullptr) return;
  if (!ApriArchivio(archivio, true, false)) return;
  // A record that cannot be read is not rewritten: one field written into an empty text
  // would blank every other field of the record.
  REC_254 record;
  if (!LeggiRecordElemento(archivio, elemento, record)) {
    ChiudiArchivio(archivio);
    return;
  }
  ScriviCampo(archivio, record, valore, posizione);
  AggiornaElemento(archivio, elemento, record.s);
  ChiudiArchivio(archivio);
}

void AggiornaCampoElementoNum(ELEM* elemento, RecArchivio* archivio, int numero,
                              const QString& valore) {
  AggiornaCampoElemento(archivio, elemento, NumCampoAttivo(archivio, numero), valore);
}

bool SommaCampoElemento(RecArchivio* archivio, ELEM* elemento, int posizione, double quantita) {
  if (!PosizioneAttiva(archivio, posizione) || elemento == nullptr) return false;
  if (!ApriArchivio(archivio, true, false)) return false;
  // A record that cannot be read is not rewritten: one field written into an empty text
  // would blank every other field of the record.
  REC_254 record;
  if (!LeggiRecordElemento(archivio, elemento, record)) {
    ChiudiArchivio(archivio);
    return false;
  }
  // The same format code reads the old number and writes the new one, so both follow one format;
  // 17 stands in when the field has no number format of its own.
  const int codice = CodFormatoCampo(archivio, posizione, 17);
  // The old value comes from the record just read from the file, not from the element in memory. A
  // negative quantita subtracts: 12 stored and -5 given make 7.
  const double valore =
      ConvertiReale(PulisciTesto(LeggiCampo(archivio, record, posizione)), codice) + quantita;
  QString testo;
  FormattaNumero(codice, true, testo, valore);
  ScriviCampo(archivio, record, testo, posizione);
  // The outcome is kept in a variable so that the archive is closed before returning, whether or
  // not the record was written.
  const bool scritto = AggiornaElemento(archivio, elemento, record.s);
  ChiudiArchivio(archivio);
  return scritto;
}

bool SommaCampoElementoNum(ELEM* elemento, RecArchivio* archivio, int numero, double quantita) {
  return SommaCampoElemento(archivio, elemento, NumCampoAttivo(archivio, numero), quantita);
}

}  // namespace qo
