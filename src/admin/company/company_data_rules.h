#pragma once

// The rules of the company data window, free of widgets: the checks of the sender data of
// the electronic invoice, the values shown when the window opens, the backup type and the
// logos.

#include "foundation/settings/company_identity.h"

#include <QImage>
#include <QString>
#include <QStringList>

namespace qo {

// Logos in the archives folder: the heading logo and the watermark logo.
inline const QString NomeLogoIntestazione = QStringLiteral("Logo1");
inline const QString NomeLogoFiligrana = QStringLiteral("Logo1-f");
// The largest logo file and picture accepted.
inline constexpr qint64 MaxByteLogo = 20 * 1024 * 1024;
inline constexpr int MaxLatoLogo = 8000;

// With the country "IT" (blank means no check) a code of up to 11 characters is checked as a
// VAT number, a longer one as a personal tax code; true when it fails.
bool DatiFiscaliErrati(const QString& paese, const QString& codice);
// The sender data as the window shows them: with address, town, REA office, REA number and
// capital all blank, SocioUnico "Vuoto" and StatoLiquidazione "LN"; empty countries "IT".
RecDatiMittenteFE DatiMittenteDaMostrare(RecDatiMittenteFE dati);
// The reasons the sender data cannot be stored (a VAT number or tax code whose check
// character is wrong, a country that is not two letters), one per field; empty when sound.
QStringList ErroriDatiMittente(const RecDatiMittenteFE& dati);

// The backup type chosen on the company data window: 1 "Minimo" sets accessories and photos
// to "solo sulla Cartella1" and turns the monthly folder 3 into a normal one; 2 "Massimo"
// sets both to "Si" and turns a normal folder 3 into a monthly one; 0 changes nothing.
void ApplicaTipoSalvataggio(int tipo, int& accessori, int& foto, int& cartella3);

// Reads a logo picture from a file: JPEG, PNG or BMP, at most MaxByteLogo bytes and
// MaxLatoLogo pixels a side. Returns the reason it cannot be used, or an empty text.
QString LeggiImmagineLogo(const QString& percorso, QImage& immagine);
// Stores a logo under its name with ".bmp" in the archives folder, keeping the file it
// replaces as name + "sav.bmp"; the new file is written whole or not at all. Returns the
// reason of a failure, or an empty text.
QString SalvaLogo(const QString& nome, const QImage& immagine);

}  // namespace qo
