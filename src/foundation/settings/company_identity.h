#pragma once

// The office's own data that every printout and electronic invoice reads: the eight heading
// lines of the documents and the sender data of the electronic invoice, with the code
// routines that turn the stored choices into FatturaPA codes. The administration's company
// data window edits them; they are kept in "qoDatiAz.dat" in the archives folder, so that
// each company of a multi-company installation has its own.

#include <QString>

#include <array>

namespace qo {

inline const QString FileDatiAzienda = QStringLiteral("qoDatiAz.dat");

// The sender data of the electronic invoice: three indexes, seven flags and forty-three
// texts (the FatturaPA blocks of the transmitter, the Cedente/Prestatore with its stable
// organisation and REA data, and the fiscal representative).
struct RecDatiMittenteFE {
  int StatoLiquidazione = 0;  // 0 "LS", 1 "LN"
  int RegimeFiscale = 0;      // n stands for RF(n+1)
  int SocioUnico = 0;         // 0 "SU", 1 "SM", 2 empty
  bool IscrizioneRea = false;
  bool StabileOrganizzazione = false;
  bool RappresentanteFiscale = false;
  bool PersonaFisica = false;
  bool PersonaFisicaRappr = false;
  bool VisualizzaAnagrafica = false;
  bool VisualizzaAggiuntivi = false;
  // The texts, in the order of the transfer text.
  QString AlboProfessionale, CapSede, CapStabile, CapitaleSociale, ComuneSede, ComuneStabile,
      CodiceFiscale, CodiceFiscaleRappr, Cognome, CognomeRappr, DataIscrizioneAlbo,
      EmailTrasmittente, EmailContatti, CodEori, CodEoriRappr, Fax, IndirizzoSede,
      IndirizzoStabile, IdPaeseTrasmittente, IdPaese, IdPaeseRappr, NazioneSede, NazioneStabile,
      Nome, NomeRappr, NumeroIscrizioneAlbo, NumeroCivicoSede, NumeroCivicoStabile, NumeroRea,
      IdCodiceTrasmittente, IdCodice, IdCodiceRappr, ProvinciaSede, ProvinciaAlbo,
      ProvinciaStabile, Denominazione, DenominazioneRappr, RiferimentoAmministrazione,
      TelefonoTrasmittente, TelefonoContatti, Titolo, TitoloRappr, UfficioRea;

  bool operator==(const RecDatiMittenteFE&) const = default;
};

// The forty-three texts of the sender data in the order of the transfer text.
inline constexpr int NumTestiMittenteFE = 43;
extern QString RecDatiMittenteFE::* const TestiMittenteFE[NumTestiMittenteFE];

extern std::array<QString, 8> RigheIntestazioneDitta;
extern RecDatiMittenteFE DatiMittenteFE;

// The FatturaPA codes of the stored choices.
QString CodiceFormatoTrasmissione(bool pubblicaAmministrazione);
QString CodiceStatoLiquidazione();
QString CodiceRegimeFiscale();
QString CodiceSocioUnico();
// The nineteen items of the RegimeFiscale list, "RF01    Ordinario" ... "RF19    ...".
const std::array<QString, 19>& VociRegimeFiscale();

// The transfer text of the sender data: 53 "|"-terminated fields (three indexes, seven flags
// as "S"/"N", then the texts); reading fills missing fields with 0, false and empty texts.
QString TestoDatiMittenteFE(const RecDatiMittenteFE& dati);
RecDatiMittenteFE LeggiTestoDatiMittenteFE(const QString& testo);
// The transfer text of the heading lines: eight "|"-terminated fields.
QString TestoRigheIntestazione(const std::array<QString, 8>& righe);
std::array<QString, 8> LeggiTestoRigheIntestazione(const QString& testo);

// Reads the heading lines and the sender data of the active company from "qoDatiAz.dat";
// a missing file leaves empty values. Writes them back in one safe save; false (reported to
// the person) when the file could not be written whole.
void LoadDatiAzienda();
bool SaveDatiAzienda();
QString PercorsoDatiAzienda();

// Empty heading lines and sender data (AzzeraStatoFondamenta calls it).
void AzzeraStatoIdentitaAzienda();

}  // namespace qo
