#pragma once

// The document print layout held in memory: the sheet and the detail area, the positioned
// items of the ten sections, the drawing, four images, six codes and the global switches.
// Exactly one layout is loaded at a time, the global ParametriDocumento; the layout editor,
// the print engine and the list of models all load into it and read it.
//
// The name ParametriDocumento is also that of a document type's parameter set
// (documents/types); the two are different things and live in different files.

#include <QString>

#include <array>
#include <cstdint>

namespace qo {

// One printable item: a value placed at up to two positions, each with its own font.
struct RecParDoc2 {
  QString Cart1, Cart2;          // font names of the two placements
  std::int32_t Alln1 = 0;        // alignment: 0 default, 1 left, 2 centred, 3 right; +100 name too
  std::int32_t Alln2 = 0;
  std::int32_t Styl1t = 0;       // 1 bold + 2 italic + 4 underline + 8 strike-out
  std::int32_t Styl2t = 0;
  std::int32_t Size1 = 0, Size2 = 0;
  std::int32_t Colr1 = 0, Colr2 = 0;  // Windows colour values
  double Lung1 = 0, Lung2 = 0;   // length of each placement; not above 0: not printed
  double x1 = 0, x2 = 0;
  double y1 = 0, y2 = 0;         // middle of the line; an offset in the per-row sections
  double xCodBar = 0, yCodBar = 0;
  double hCodBar = 0;            // 0: no barcode
  double sCodBar = 0;
  bool DisCodBarOk = false;
  bool DisParamOk = false;       // the item is switched off
  QString Prefisso, Suffisso;

  bool operator==(const RecParDoc2&) const = default;
};

// One element of the drawing.
struct RecFigura {
  std::int32_t TipoFigura = 0;  // 1 rectangle .. 6 filled rounded rectangle; 0 none
  std::int32_t ColoreLinee = 0;
  std::int32_t ColoreSfondo = 0;
  std::int32_t Spessore = 1;
  double X1 = 0, X2 = 0, Y1 = 0, Y2 = 0;

  bool operator==(const RecFigura&) const = default;
};

struct ImmagineModulo {
  bool ImmagineOk = false;
  QString NomeImmagine;
  std::int32_t X1 = 0, X2 = 0, Y1 = 0, Y2 = 0;  // X2 or Y2 of 0: automatic
  bool CentraX = true, CentraY = true;

  bool operator==(const ImmagineModulo&) const = default;
};

struct CodiceModulo {
  bool CodiceOk = false;
  double CodiceX = 0, CodiceY = 0, CodiceL = 0, CodiceH = 0;
  std::int32_t TipoCodice = 0;  // 0 QR, 1 Data Matrix, 2 Maxicode, 3 Code 128
  QString TestoCodice;          // lines separated by "<i>"

  bool operator==(const CodiceModulo&) const = default;
};

// Capacities of the sections; arrays are indexed from 1 (element 0 unused), as the editor
// and the references ([TS9], [DT3]) count.
constexpr int VociTestata = 150;
constexpr int VociDatiAggiuntivi = 33;
constexpr int VociDettaglio = 150;
constexpr int VociTotali = 150;
constexpr int VociAnagrafica = 240;
constexpr int VociCostanti = 240;
constexpr int VociNomi = 90;
constexpr int VociArticoli = 240;
constexpr int VociElettronico = 240;
constexpr int NumeroFigure = 180;
constexpr int NumeroImmagini = 4;
constexpr int NumeroCodici = 6;

template <int N>
using SezioneModulo = std::array<RecParDoc2, N + 1>;
template <int N>
using TestiModulo = std::array<QString, N + 1>;

struct TParametriDocumento {
  SezioneModulo<VociTestata> SezTestata;
  SezioneModulo<VociDatiAggiuntivi> SezDatiAggiuntivi;
  TestiModulo<VociDatiAggiuntivi> NomiDatiAggiuntivi;
  SezioneModulo<VociDettaglio> SezDettaglio;
  SezioneModulo<VociTotali> SezTotali;
  SezioneModulo<VociAnagrafica> SezAnagrafica;
  SezioneModulo<VociCostanti> SezCostanti;
  TestiModulo<VociCostanti> TestiCostanti;
  SezioneModulo<VociNomi> SezNomi;
  TestiModulo<VociNomi> TestiNomi;
  SezioneModulo<VociArticoli> SezArticoli;
  SezioneModulo<VociElettronico> SezElettronico;
  std::array<RecFigura, NumeroFigure + 1> FigureSchema;
  TestiModulo<NumeroFigure> NoteFigure;
  std::array<ImmagineModulo, NumeroImmagini + 1> ImmaginiModulo;
  std::int32_t OrigineImmagine3 = 0;  // 0 file, 1 attachment, 2 signature, 3 party's photo
  std::int32_t OrigineImmagine4 = 0;
  std::array<CodiceModulo, NumeroCodici + 1> CodiciModulo;  // the sixth is the SEPA code

  QString NoteModulo;
  std::int32_t AltezzaFoglio = 0, LarghezzaFoglio = 0;
  std::int32_t YInizioDettaglio = 0, YFineDettaglio = 0;
  double PassoDettaglio = 0;
  std::int32_t SpazioIniziale = 0, SpazioSinistro = 0;
  bool Riservato1 = false;
  std::int32_t Riservato2 = 1, Riservato3 = 279;
  bool Riservato4 = false;
  QString CampoAggDettaglio;
  bool StampaDoppiaVert = false, StampaDoppiaOriz = false;
  bool StretchDrawOk = false;
  bool StampaBollettarioOk = false, StampaAnnoOk = false, StampaPrefissoNOk = false;
  std::int32_t CifreNumeroDoc = 0;
  bool ImportiIvaCompresaOk = false;
  bool FotoOk = false;
  std::int32_t FotoX1 = 0, FotoX2 = 0, FotoSpazioSopra = 0, FotoAltezza = 0;
  bool PassoFotoDiversoOk = false;
  double PassoFoto = 16.0;
  bool UsaFoto2Ok = false;
  bool SoloCodiceOk = false;
  bool RigaSepOk = false;
  double RigaSepX1 = 0, RigaSepX2 = 0, RigaSepSpazio = 0;
  std::int32_t RigaSepColore = 0;
  bool RigaSepSoloImportiOk = false, RigaSepDopoOk = false, RigaSepSoloVuoteOk = false;
  bool RigheAlterneOk = false;
  double RigheAlterneX1 = 0, RigheAlterneX2 = 0;
  std::int32_t RigheAlterneColore = 0;
  std::int32_t VariazioneCarattere = 0, VariazioneCaratterePdf = 0;
  bool RiduciCaratteriOk = true;
  std::int32_t TipoStampaCategorie = 0;  // 0 number, 1 description, 2 both
  bool CodBarreOk = false, CifreCodBarreOk = false;
  double CodBarreX = 0, CodBarreSopra = 0, CodBarreAltezza = 0, CodBarreSpessore = 0;
  std::int32_t RiduzioneModuloCb = 0;
  double SpessoreModuloCb = 0;
  std::int32_t LunghezzaMaxCb = 0;
  bool AnnotazioniDiverseOk = false;
  double PassoAnnotazioni = 3.0;
  bool DettaglioColonneOk = false;
  std::int32_t NumeroColonne = 0;
  double LarghezzaColonne = 0;
  bool SoloIvaEsenteOk = true;
  bool DividiDescrizioniOk = true;
  std::int32_t RigaCostantiSplit = 0;
  std::int32_t RigaCambio = 0;  // additional-data row of the exchange rate; 0 lire
  bool PaginaRetroOk = false;
  QString RigheDaStampare;
  QString ScrittaSconto100;
  bool NonStampareNPezziOk = false;
  std::int32_t Orientamento = 0;  // 0 the printer's, 1 landscape, 2 portrait
  bool SdoppiaDatiOk = false;

  TParametriDocumento();
  bool operator==(const TParametriDocumento&) const = default;
};

// The layout in memory.
extern TParametriDocumento ParametriDocumento;

// Every value back to a reset layout's: items, names, texts and notes cleared, figures of
// type 0 with thickness 1, images and codes off (images centred), the switches as listed.
void AzzeraParametriDocumento();

// Not switched off, and a placement with a length above 0.
bool ParametroStampabile(const RecParDoc2& voce);
// Both lengths and both positions are 0.
bool ParametroVuoto(const RecParDoc2& voce);
// The page is landscape: orientation 1, two modules side by side, or a sheet wider than tall.
bool ModuloOrizzontale();
// "1-Rettangolo" .. "6-Rettangolo arrotondato pieno"; empty for any other type.
QString NomeFigura(int tipo);

// The globals of the layout, its catalogues and the printable values back to their start
// values (AzzeraStatoStampa calls it).
void AzzeraStatoModuloDocumento();

}  // namespace qo
