// DirectDraw: one software adapter whose surfaces live in system memory in the display's
// pixel format. Objects are reference-counted COM interfaces, each reachable through the
// interface of every version (IDirectDraw to IDirectDraw7, IDirectDrawSurface to
// IDirectDrawSurface7), each interface counted on its own; every call answers with the
// platform's result codes. Records keep the platform's field names and order (they grow on
// 64-bit hosts where they hold pointers, so callers size them with sizeof).
#pragma once

#include "base_types.h"
#include "gdi.h"

// The same type as PLONG; the two names mix freely.
typedef LONG* LPLONG;

// Interfaces
struct IUnknown;
// Declared ahead because the pointer typedefs, the callback types and DDBLTFX name these
// interfaces before their bodies appear. Until a body is seen, a pointer can be stored or passed
// on, but no method can be called through it and it does not convert to IUnknown*.
struct IDirectDraw;
struct IDirectDraw2;
struct IDirectDraw4;
struct IDirectDraw7;
struct IDirectDrawSurface;
struct IDirectDrawSurface2;
struct IDirectDrawSurface3;
struct IDirectDrawSurface4;
struct IDirectDrawSurface7;
struct IDirectDrawClipper;
struct IDirectDrawPalette;
typedef IUnknown* LPUNKNOWN;
typedef IDirectDraw* LPDIRECTDRAW;
typedef IDirectDraw2* LPDIRECTDRAW2;
typedef IDirectDraw4* LPDIRECTDRAW4;
typedef IDirectDraw7* LPDIRECTDRAW7;
typedef IDirectDrawSurface* LPDIRECTDRAWSURFACE;
typedef IDirectDrawSurface2* LPDIRECTDRAWSURFACE2;
typedef IDirectDrawSurface3* LPDIRECTDRAWSURFACE3;
typedef IDirectDrawSurface4* LPDIRECTDRAWSURFACE4;
typedef IDirectDrawSurface7* LPDIRECTDRAWSURFACE7;
typedef IDirectDrawClipper* LPDIRECTDRAWCLIPPER;
typedef IDirectDrawPalette* LPDIRECTDRAWPALETTE;

// Records the program never fills; only their pointers appear in the interfaces.
struct tagDDDEVICEIDENTIFIER;
// These four stay incomplete types: a pointer parameter compiles, while sizeof, a local variable
// or a field access does not. Code that has to fill one of them needs its layout defined first.
struct tagDDDEVICEIDENTIFIER2;
struct _DDBLTBATCH;
struct _DDOVERLAYFX;
typedef struct tagDDDEVICEIDENTIFIER DDDEVICEIDENTIFIER, *LPDDDEVICEIDENTIFIER;
typedef struct tagDDDEVICEIDENTIFIER2 DDDEVICEIDENTIFIER2, *LPDDDEVICEIDENTIFIER2;
typedef struct _DDBLTBATCH DDBLTBATCH, *LPDDBLTBATCH;
typedef struct _DDOVERLAYFX DDOVERLAYFX, *LPDDOVERLAYFX;

// Interface identifiers
extern const GUID IID_IUnknown;
// Declarations only: each value needs exactly one definition in the program, or the link fails.
// Identifiers are matched by their 16 bytes and not by the address of the constant, since a caller
// may hold its own copy of the same GUID.
extern const GUID IID_IDirectDraw;
extern const GUID IID_IDirectDraw2;
extern const GUID IID_IDirectDraw4;
extern const GUID IID_IDirectDraw7;
extern const GUID IID_IDirectDrawSurface;
extern const GUID IID_IDirectDrawSurface2;
extern const GUID IID_IDirectDrawSurface3;
extern const GUID IID_IDirectDrawSurface4;
extern const GUID IID_IDirectDrawSurface7;
extern const GUID IID_IDirectDrawClipper;
extern const GUID IID_IDirectDrawPalette;

// Result codes
#define MAKE_DDHRESULT(code) ((HRESULT)(0x88760000u | (code)))
// MAKE_DDHRESULT takes a decimal code: 450 is 0x1C2, which makes DDERR_SURFACELOST 0x887601C2. The
// top bit of 0x8876 is set, so the cast to HRESULT gives a negative number and FAILED holds. A
// code has to fit in the low 16 bits, or the | would disturb the facility part.
#define DD_OK S_OK
// Equal to 1 and so not negative: SUCCEEDED accepts it. A caller that must tell it from DD_OK has
// to compare for equality.
#define DD_FALSE S_FALSE
#define DDERR_ALREADYINITIALIZED MAKE_DDHRESULT(5)
#define DDERR_CANNOTATTACHSURFACE MAKE_DDHRESULT(10)
#define DDERR_CANNOTDETACHSURFACE MAKE_DDHRESULT(20)
#define DDERR_CURRENTLYNOTAVAIL MAKE_DDHRESULT(40)
#define DDERR_EXCEPTION MAKE_DDHRESULT(55)
// This name, DDERR_INVALIDPARAMS, DDERR_OUTOFMEMORY and DDERR_UNSUPPORTED are second names for
// common codes and lie outside the 0x8876 range. A switch that lists both names of such a pair
// does not compile, because the case values are equal.
#define DDERR_GENERIC E_FAIL
#define DDERR_HEIGHTALIGN MAKE_DDHRESULT(90)
#define DDERR_INCOMPATIBLEPRIMARY MAKE_DDHRESULT(95)
#define DDERR_INVALIDCAPS MAKE_DDHRESULT(100)
#define DDERR_INVALIDCLIPLIST MAKE_DDHRESULT(110)
#define DDERR_INVALIDMODE MAKE_DDHRESULT(120)
#define DDERR_INVALIDOBJECT MAKE_DDHRESULT(130)
#define DDERR_INVALIDPARAMS E_INVALIDARG
#define DDERR_INVALIDPIXELFORMAT MAKE_DDHRESULT(145)
#define DDERR_INVALIDRECT MAKE_DDHRESULT(150)
#define DDERR_LOCKEDSURFACES MAKE_DDHRESULT(160)
#define DDERR_NOCLIPLIST MAKE_DDHRESULT(205)
#define DDERR_NOCOOPERATIVELEVELSET MAKE_DDHRESULT(212)
#define DDERR_NOCOLORKEY MAKE_DDHRESULT(215)
#define DDERR_NOCOLORKEYHW MAKE_DDHRESULT(220)
#define DDERR_NOEXCLUSIVEMODE MAKE_DDHRESULT(225)
#define DDERR_NOFLIPHW MAKE_DDHRESULT(230)
#define DDERR_NOTFOUND MAKE_DDHRESULT(255)
#define DDERR_NOOVERLAYHW MAKE_DDHRESULT(260)
#define DDERR_NORASTEROPHW MAKE_DDHRESULT(280)
#define DDERR_OUTOFCAPS MAKE_DDHRESULT(360)
#define DDERR_OUTOFMEMORY E_OUTOFMEMORY
#define DDERR_OUTOFVIDEOMEMORY MAKE_DDHRESULT(380)
#define DDERR_PALETTEBUSY MAKE_DDHRESULT(387)
#define DDERR_COLORKEYNOTSET MAKE_DDHRESULT(400)
#define DDERR_SURFACEALREADYATTACHED MAKE_DDHRESULT(410)
#define DDERR_SURFACEBUSY MAKE_DDHRESULT(430)
#define DDERR_CANTLOCKSURFACE MAKE_DDHRESULT(435)
// A lost surface keeps its object but not its pixels. IsLost reports this code, Restore gives the
// surface its memory back, and the caller then has to draw the contents again.
#define DDERR_SURFACELOST MAKE_DDHRESULT(450)
#define DDERR_SURFACENOTATTACHED MAKE_DDHRESULT(460)
#define DDERR_TOOBIGHEIGHT MAKE_DDHRESULT(470)
#define DDERR_TOOBIGSIZE MAKE_DDHRESULT(480)
#define DDERR_TOOBIGWIDTH MAKE_DDHRESULT(490)
#define DDERR_UNSUPPORTED E_NOTIMPL
#define DDERR_UNSUPPORTEDFORMAT MAKE_DDHRESULT(510)
// A passing state and not a fault: the surface was busy when the call came. The WAIT flags of Blt,
// BltFast, Flip and Lock ask the call to hold on until it can start; a caller that leaves them out
// has to be ready to try again.
#define DDERR_WASSTILLDRAWING MAKE_DDHRESULT(540)
#define DDERR_INVALIDDIRECTDRAWGUID MAKE_DDHRESULT(561)
#define DDERR_DIRECTDRAWALREADYCREATED MAKE_DDHRESULT(562)
#define DDERR_NODIRECTDRAWHW MAKE_DDHRESULT(563)
#define DDERR_PRIMARYSURFACEALREADYEXISTS MAKE_DDHRESULT(564)
#define DDERR_NOCLIPPERATTACHED MAKE_DDHRESULT(568)
#define DDERR_NOHWND MAKE_DDHRESULT(569)
#define DDERR_HWNDALREADYSET MAKE_DDHRESULT(571)
#define DDERR_NOPALETTEATTACHED MAKE_DDHRESULT(572)
#define DDERR_CLIPPERISUSINGHWND MAKE_DDHRESULT(567)
#define DDERR_REGIONTOOSMALL MAKE_DDHRESULT(570)
// BltFast has no clipping of its own, so DirectDraw refuses it with this code on a destination
// that has a clipper attached. Such a surface has to be drawn to with Blt.
#define DDERR_BLTFASTCANTCLIP MAKE_DDHRESULT(574)
#define DDERR_EXCLUSIVEMODEALREADYSET MAKE_DDHRESULT(581)
#define DDERR_NOTFLIPPABLE MAKE_DDHRESULT(582)
#define DDERR_NOTLOCKED MAKE_DDHRESULT(584)
#define DDERR_CANTCREATEDC MAKE_DDHRESULT(585)
#define DDERR_NODC MAKE_DDHRESULT(586)
#define DDERR_WRONGMODE MAKE_DDHRESULT(587)
#define DDERR_IMPLICITLYCREATED MAKE_DDHRESULT(588)
#define DDERR_NOTPALETTIZED MAKE_DDHRESULT(589)
#define DDERR_UNSUPPORTEDMODE MAKE_DDHRESULT(590)
#define DDERR_INVALIDSURFACETYPE MAKE_DDHRESULT(592)
#define DDERR_DCALREADYCREATED MAKE_DDHRESULT(620)
#define DDERR_MOREDATA MAKE_DDHRESULT(690)
// Written out in full because it is COM's own code for a missing initialisation, not one built by
// MAKE_DDHRESULT.
#define DDERR_NOTINITIALIZED ((HRESULT)0x800401F0L)
#ifndef CLASS_E_NOAGGREGATION
// The answer to a non-null pUnkOuter. The guard lets another header that defines the same COM code
// be included first without a redefinition.
#define CLASS_E_NOAGGREGATION ((HRESULT)0x80040110L)
#endif

// DirectDrawCreateEx's device: null for the default display, or one of these in its place.
#define DDCREATE_HARDWAREONLY 0x00000001L
// These small integers travel cast to GUID*, so the argument is not necessarily an address. Code
// that receives it has to compare it with null and with both constants before it reads a GUID
// through it.
#define DDCREATE_EMULATIONONLY 0x00000002L

// SetCooperativeLevel
#define DDSCL_FULLSCREEN 0x00000001
#define DDSCL_ALLOWREBOOT 0x00000002
#define DDSCL_NOWINDOWCHANGES 0x00000004
#define DDSCL_NORMAL 0x00000008
// Asked for together with DDSCL_FULLSCREEN: the usual full-screen request is 0x10 | 0x01 = 0x11. A
// program that runs in a window passes DDSCL_NORMAL instead, and the two kinds of request are not
// combined.
#define DDSCL_EXCLUSIVE 0x00000010
#define DDSCL_ALLOWMODEX 0x00000040
#define DDSCL_SETFOCUSWINDOW 0x00000080
#define DDSCL_SETDEVICEWINDOW 0x00000100
#define DDSCL_CREATEDEVICEWINDOW 0x00000200
#define DDSCL_MULTITHREADED 0x00000400
#define DDSCL_FPUSETUP 0x00000800
#define DDSCL_FPUPRESERVE 0x00001000

// SetDisplayMode
#define DDSDM_STANDARDVGAMODE 0x00000001

// DDSURFACEDESC2.dwFlags: which fields are valid
#define DDSD_CAPS 0x00000001
// A set bit vouches for the matching field, in a request as well as in an answer; a field whose
// bit is clear is to be ignored, whatever it holds. A plain off-screen request with caps, height
// and width sets 0x1 | 0x2 | 0x4 = 0x7.
#define DDSD_HEIGHT 0x00000002
#define DDSD_WIDTH 0x00000004
// Shares its storage with the field of DDSD_LINEARSIZE: lPitch and dwLinearSize are one union, so
// a record carries one of the two. The flag is what tells a reader whether the number is bytes per
// row or the size of the whole surface.
#define DDSD_PITCH 0x00000008
#define DDSD_BACKBUFFERCOUNT 0x00000020
// Meant for the older DDSURFACEDESC, the only description here with a dwZBufferBitDepth of its
// own. DDSURFACEDESC2 has the depth inside its pixel format.
#define DDSD_ZBUFFERBITDEPTH 0x00000040
#define DDSD_ALPHABITDEPTH 0x00000080
#define DDSD_LPSURFACE 0x00000800
#define DDSD_PIXELFORMAT 0x00001000
#define DDSD_CKDESTOVERLAY 0x00002000
#define DDSD_CKDESTBLT 0x00004000
#define DDSD_CKSRCOVERLAY 0x00008000
#define DDSD_CKSRCBLT 0x00010000
#define DDSD_MIPMAPCOUNT 0x00020000
// In DDSURFACEDESC2 the refresh rate, the mipmap count and dwSrcVBHandle occupy the same four
// bytes, so at most one of the three flags can be meaningful in a record.
#define DDSD_REFRESHRATE 0x00040000
#define DDSD_LINEARSIZE 0x00080000
#define DDSD_TEXTURESTAGE 0x00100000
// dwFVF lies over the start of ddpfPixelFormat; this flag and DDSD_PIXELFORMAT therefore exclude
// each other.
#define DDSD_FVF 0x00200000
#define DDSD_SRCVBHANDLE 0x00400000
// dwDepth lies over dwBackBufferCount, so this flag and DDSD_BACKBUFFERCOUNT do not go together.
#define DDSD_DEPTH 0x00800000
// Does not contain DDSD_CAPS: the low hex digit E leaves bit 0 clear. Code that wants the caps bit
// as well has to add it with |.
#define DDSD_ALL 0x00FFF9EE

// DDSCAPS2.dwCaps
#define DDSCAPS_RESERVED1 0x00000001
#define DDSCAPS_ALPHA 0x00000002
// A role within a flipping chain and not a kind of memory. It is what callers put into the caps
// they hand to GetAttachedSurface to get from the front surface to the one they draw on.
#define DDSCAPS_BACKBUFFER 0x00000004
#define DDSCAPS_COMPLEX 0x00000008
// A flipping chain is asked for in one CreateSurface call: DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP |
// DDSCAPS_COMPLEX, which is 0x218, with DDSD_BACKBUFFERCOUNT and a count in the description.
// Complex says that the attached surfaces are created, and later released, along with the root.
#define DDSCAPS_FLIP 0x00000010
#define DDSCAPS_FRONTBUFFER 0x00000020
#define DDSCAPS_OFFSCREENPLAIN 0x00000040
#define DDSCAPS_OVERLAY 0x00000080
#define DDSCAPS_PALETTE 0x00000100
#define DDSCAPS_PRIMARYSURFACE 0x00000200
#define DDSCAPS_RESERVED3 0x00000400
// Where the memory lies, as opposed to what the surface is for. It contradicts
// DDSCAPS_VIDEOMEMORY, so a request names one of them or neither.
#define DDSCAPS_SYSTEMMEMORY 0x00000800
#define DDSCAPS_TEXTURE 0x00001000
// DDSCAPS2.dwCaps2
#define DDSCAPS2_TEXTUREMANAGE 0x00000010
// The names with the plain DDSCAPS_ prefix, from here to the end of the group, are bits of dwCaps
// again; only a DDSCAPS2_ name belongs in dwCaps2. The prefix matters because both words are
// DWORDs and the compiler does not notice a bit put into the wrong one.
#define DDSCAPS_3DDEVICE 0x00002000
#define DDSCAPS_VIDEOMEMORY 0x00004000
#define DDSCAPS_VISIBLE 0x00008000
#define DDSCAPS_WRITEONLY 0x00010000
#define DDSCAPS_ZBUFFER 0x00020000
#define DDSCAPS_OWNDC 0x00040000
#define DDSCAPS_LIVEVIDEO 0x00080000
#define DDSCAPS_HWCODEC 0x00100000
#define DDSCAPS_MODEX 0x00200000
#define DDSCAPS_MIPMAP 0x00400000
#define DDSCAPS_RESERVED2 0x00800000
#define DDSCAPS_ALLOCONLOAD 0x04000000
#define DDSCAPS_VIDEOPORT 0x08000000
// Refines DDSCAPS_VIDEOMEMORY and is used along with it, as is DDSCAPS_NONLOCALVIDMEM.
#define DDSCAPS_LOCALVIDMEM 0x10000000
#define DDSCAPS_NONLOCALVIDMEM 0x20000000
#define DDSCAPS_STANDARDVGAMODE 0x40000000
// This constant does not fit a signed int, so its type is unsigned. Keep caps in a DWORD: in a
// LONG this bit would make the value negative, and a right shift would spread it.
#define DDSCAPS_OPTIMIZED 0x80000000

// DDPIXELFORMAT.dwFlags
#define DDPF_ALPHAPIXELS 0x00000001
// The whole surface is alpha, with the depth in dwAlphaBitDepth. DDPF_ALPHAPIXELS is the other
// case: colour pixels that also carry alpha bits, described by dwRGBAlphaBitMask.
#define DDPF_ALPHA 0x00000002
#define DDPF_FOURCC 0x00000004
#define DDPF_PALETTEINDEXED4 0x00000008
#define DDPF_PALETTEINDEXEDTO8 0x00000010
// Pixels are indices into a palette, so the colour masks say nothing about them. The flag usually
// comes with DDPF_RGB, because the palette's entries are RGB; code that looks for direct colour
// has to rule out the palette flags before it trusts DDPF_RGB.
#define DDPF_PALETTEINDEXED8 0x00000020
#define DDPF_RGB 0x00000040
#define DDPF_COMPRESSED 0x00000080
#define DDPF_RGBTOYUV 0x00000100
#define DDPF_YUV 0x00000200
#define DDPF_ZBUFFER 0x00000400
#define DDPF_PALETTEINDEXED1 0x00000800
#define DDPF_PALETTEINDEXED2 0x00001000
#define DDPF_ZPIXELS 0x00002000
#define DDPF_STENCILBUFFER 0x00004000
#define DDPF_ALPHAPREMULT 0x00008000
#define DDPF_LUMINANCE 0x00020000
#define DDPF_BUMPLUMINANCE 0x00040000
#define DDPF_BUMPDUDV 0x00080000

// Blt
#define DDBLT_ALPHADEST 0x00000001
#define DDBLT_ALPHADESTCONSTOVERRIDE 0x00000002
#define DDBLT_ALPHADESTNEG 0x00000004
#define DDBLT_ALPHADESTSURFACEOVERRIDE 0x00000008
#define DDBLT_ALPHAEDGEBLEND 0x00000010
#define DDBLT_ALPHASRC 0x00000020
#define DDBLT_ALPHASRCCONSTOVERRIDE 0x00000040
#define DDBLT_ALPHASRCNEG 0x00000080
#define DDBLT_ALPHASRCSURFACEOVERRIDE 0x00000100
#define DDBLT_ASYNC 0x00000200
// Needs a DDBLTFX, whose dwFillColor is the value to write. That is a raw pixel in the
// destination's format, not a COLORREF: on a 5-6-5 surface pure red is 0xF800. No source surface
// takes part.
#define DDBLT_COLORFILL 0x00000400
#define DDBLT_DDFX 0x00000800
#define DDBLT_DDROPS 0x00001000
#define DDBLT_KEYDEST 0x00002000
#define DDBLT_KEYDESTOVERRIDE 0x00004000
// Takes the key stored in the source surface by SetColorKey with DDCKEY_SRCBLT.
// DDBLT_KEYSRCOVERRIDE takes ddckSrcColorkey from the DDBLTFX instead, so that form needs the
// effects record. The two destination flags work the same way with the destination's key.
#define DDBLT_KEYSRC 0x00008000
#define DDBLT_KEYSRCOVERRIDE 0x00010000
// Makes dwROP in the DDBLTFX count; DDBLT_DDFX does the same for dwDDFX. Without its flag a field
// in that record is not looked at, even if it is filled in.
#define DDBLT_ROP 0x00020000
#define DDBLT_ROTATIONANGLE 0x00040000
#define DDBLT_ZBUFFER 0x00080000
#define DDBLT_ZBUFFERDESTCONSTOVERRIDE 0x00100000
#define DDBLT_ZBUFFERDESTOVERRIDE 0x00200000
#define DDBLT_ZBUFFERSRCCONSTOVERRIDE 0x00400000
#define DDBLT_ZBUFFERSRCOVERRIDE 0x00800000
// Means the same as DDBLTFAST_WAIT, DDFLIP_WAIT and DDLOCK_WAIT, but the four differ in value or
// in the call they belong to: 0x01000000, 0x10, 1 and 1. Passing one to the wrong method compiles
// and sets some other bit, or none that is known.
#define DDBLT_WAIT 0x01000000
#define DDBLT_DEPTHFILL 0x02000000
#define DDBLT_DONOTWAIT 0x08000000

// BltFast
#define DDBLTFAST_NOCOLORKEY 0x00000000
// Flags for BltFast's dwTrans argument and not for Blt's dwFlags. DDBLTFAST_NOCOLORKEY is zero, so
// it is the absence of both key flags and cannot be found with an & test.
#define DDBLTFAST_SRCCOLORKEY 0x00000001
#define DDBLTFAST_DESTCOLORKEY 0x00000002
#define DDBLTFAST_WAIT 0x00000010
#define DDBLTFAST_DONOTWAIT 0x00000020

// Flip
#define DDFLIP_WAIT 0x00000001
#define DDFLIP_EVEN 0x00000002
#define DDFLIP_ODD 0x00000004
#define DDFLIP_NOVSYNC 0x00000008
#define DDFLIP_STEREO 0x00000010
#define DDFLIP_DONOTWAIT 0x00000020
// The interval values are a number in the top byte and not separate bits: 3 is 0x03000000 and
// contains the bit of 2. Mask out the byte and compare it; a test such as flags & DDFLIP_INTERVAL3
// would also accept DDFLIP_INTERVAL2.
#define DDFLIP_INTERVAL2 0x02000000
#define DDFLIP_INTERVAL3 0x03000000
#define DDFLIP_INTERVAL4 0x04000000

// GetBltStatus / GetFlipStatus
#define DDGBS_CANBLT 0x00000001
#define DDGBS_ISBLTDONE 0x00000002
// The same values as the DDGBS_ pair, told apart only by the method they are passed to: these go
// to GetFlipStatus, the others to GetBltStatus.
#define DDGFS_CANFLIP 0x00000001
#define DDGFS_ISFLIPDONE 0x00000002

// Lock
#define DDLOCK_SURFACEMEMORYPTR 0x00000000
// DDLOCK_SURFACEMEMORYPTR, being zero, is the default that every combination of lock flags
// includes; it cannot be tested for.
#define DDLOCK_WAIT 0x00000001
#define DDLOCK_EVENT 0x00000002
#define DDLOCK_READONLY 0x00000010
// A promise by the caller that it will not read the memory. What it reads there all the same need
// not be the surface's pixels.
#define DDLOCK_WRITEONLY 0x00000020
#define DDLOCK_NOSYSLOCK 0x00000800
#define DDLOCK_NOOVERWRITE 0x00001000
#define DDLOCK_DISCARDCONTENTS 0x00002000
#define DDLOCK_DONOTWAIT 0x00004000

// SetColorKey / GetColorKey
#define DDCKEY_COLORSPACE 0x00000001
// Exactly one of the four uses is named in a call, because each has its own key. DDCKEY_COLORSPACE
// is added to it when the key is a range; without that flag the key is a single colour.
#define DDCKEY_DESTBLT 0x00000002
#define DDCKEY_DESTOVERLAY 0x00000004
#define DDCKEY_SRCBLT 0x00000008
#define DDCKEY_SRCOVERLAY 0x00000010

// CreatePalette
#define DDPCAPS_4BIT 0x00000001
#define DDPCAPS_8BITENTRIES 0x00000002
// The bits from 1 to 8 that name a size decide how many entries the colour array must hold: 256
// for this one, 16 for DDPCAPS_4BIT, 4 for DDPCAPS_2BIT and 2 for DDPCAPS_1BIT. The array is
// passed without a length, so a shorter one would be read past its end.
#define DDPCAPS_8BIT 0x00000004
#define DDPCAPS_INITIALIZE 0x00000000
#define DDPCAPS_PRIMARYSURFACE 0x00000010
#define DDPCAPS_PRIMARYSURFACELEFT 0x00000020
// Lets the program set entries 0 and 255 as well; without it DirectDraw keeps those two for black
// and white.
#define DDPCAPS_ALLOW256 0x00000040
#define DDPCAPS_VSYNC 0x00000080
#define DDPCAPS_1BIT 0x00000100
#define DDPCAPS_2BIT 0x00000200
#define DDPCAPS_ALPHA 0x00000400

// WaitForVerticalBlank
#define DDWAITVB_BLOCKBEGIN 0x00000001
#define DDWAITVB_BLOCKBEGINEVENT 0x00000002
// Waits for the end of the blank, whereas DDWAITVB_BLOCKBEGIN waits for its start. To draw while
// the beam is out of sight, a caller wants the start.
#define DDWAITVB_BLOCKEND 0x00000004

// EnumDisplayModes / EnumSurfaces callbacks
#define DDENUMRET_CANCEL 0
// The callbacks return HRESULT, yet these are not result codes: DDENUMRET_CANCEL is 0, the same as
// DD_OK. A callback that returns DD_OK to say that it went well therefore stops the enumeration
// after its first item; it has to return this 1 to get the next.
#define DDENUMRET_OK 1

// EnumDisplayModes
#define DDEDM_REFRESHRATES 0x00000001
#define DDEDM_STANDARDVGAMODES 0x00000002

// EnumSurfaces: one of ALL, MATCH, NOMATCH with one of CANBECREATED, DOESEXIST
#define DDENUMSURFACES_ALL 0x00000001
// One flag from each half is needed: DDENUMSURFACES_ALL | DDENUMSURFACES_DOESEXIST, 0x11, walks
// through the existing surfaces. The matching forms compare with the description passed to
// EnumSurfaces, so they need one, while the ALL form does not.
#define DDENUMSURFACES_MATCH 0x00000002
#define DDENUMSURFACES_NOMATCH 0x00000004
#define DDENUMSURFACES_CANBECREATED 0x00000008
#define DDENUMSURFACES_DOESEXIST 0x00000010

// SetPrivateData
#define DDSPD_IUNKNOWNPOINTER 0x00000001
// The stored data stands only as long as the surface's contents do; once these change, it no
// longer counts. With DDSPD_IUNKNOWNPOINTER the data is an interface pointer, which is counted
// while it is stored, and the size is that of the pointer.
#define DDSPD_VOLATILE 0x00000002

// DDCAPS.dwCaps, dwCaps2, dwCKeyCaps, dwFXCaps (the ones this adapter can report)
#define DDCAPS_BLT 0x00000040
// Bits of dwCaps. The stretch bit only says that stretching is possible at all; the DDFXCAPS_ bits
// in dwFXCaps say in which direction and by what factors, so a caller has to look at both.
#define DDCAPS_BLTSTRETCH 0x00000200
#define DDCAPS_PALETTE 0x00008000
#define DDCAPS_COLORKEY 0x00400000
#define DDCAPS_NOHARDWARE 0x02000000
#define DDCAPS_BLTCOLORFILL 0x04000000
#define DDCAPS_CANCLIP 0x20000000
#define DDCAPS_CANCLIPSTRETCHED 0x40000000
#define DDCAPS_CANBLTSYSMEM 0x80000000
// From here the names belong to other words of the record, and the same value means different
// things in each: 0x800 is this bit in dwCaps2 but DDFXCAPS_BLTSHRINKXN in dwFXCaps. The prefix
// names the field to test.
#define DDCAPS2_NOPAGELOCKREQUIRED 0x00000800
#define DDCAPS2_WIDESURFACES 0x00001000
#define DDCAPS2_CANRENDERWINDOWED 0x00080000
#define DDCKEYCAPS_DESTBLT 0x00000001
#define DDCKEYCAPS_SRCBLT 0x00000200
// Says that a source key may be a range of colours; DDCKEYCAPS_SRCBLT alone speaks for a single
// colour.
#define DDCKEYCAPS_SRCBLTCLRSPACE 0x00000400
#define DDFXCAPS_BLTSHRINKX 0x00000400
// The forms that end in N stand for whole-number factors only, the ones without it for arbitrary
// factors.
#define DDFXCAPS_BLTSHRINKXN 0x00000800
#define DDFXCAPS_BLTSHRINKY 0x00001000
#define DDFXCAPS_BLTSHRINKYN 0x00002000
#define DDFXCAPS_BLTSTRETCHX 0x00004000
#define DDFXCAPS_BLTSTRETCHXN 0x00008000
#define DDFXCAPS_BLTSTRETCHY 0x00010000
#define DDFXCAPS_BLTSTRETCHYN 0x00020000

// Both ends belong to the range, so a single colour is stored as the same value twice. They are
// raw pixel values in the surface's format: a key built with RGB() matches only where that format
// happens to have the same bit layout.
typedef struct _DDCOLORKEY {
  DWORD dwColorSpaceLowValue;
  DWORD dwColorSpaceHighValue;
} DDCOLORKEY, *LPDDCOLORKEY;

// Only four bytes, while DDSCAPS2 has sixteen. Both begin with dwCaps, but a DDSCAPS must not be
// passed by cast to a method that takes DDSCAPS2, which would reach twelve bytes past it.
typedef struct _DDSCAPS {
  DWORD dwCaps;
} DDSCAPS, *LPDDSCAPS;

// The extra words have to be zeroed by a caller that uses dwCaps alone: they are part of the
// request, and leftover stack contents would ask for abilities nobody wanted.
typedef struct _DDSCAPS2 {
  DWORD dwCaps;
  DWORD dwCaps2;
  DWORD dwCaps3;
  union {
    DWORD dwCaps4;
    DWORD dwVolumeDepth;
  };
} DDSCAPS2, *LPDDSCAPS2;

// The driver's or the emulation's abilities, as GetCaps reports them.
typedef struct _DDCAPS_DX7 {
  // Set by the caller before the call, and the only sign of which record it passed: 380 bytes
  // here, 364 for DDCAPS_DX5 and 316 for DDCAPS_DX3. GetCaps takes LPDDCAPS in every interface, so
  // an older record arrives by cast, and whoever fills it must stop at this size or overrun the
  // caller's memory.
  DWORD dwSize;
  DWORD dwCaps;
  DWORD dwCaps2;
  DWORD dwCKeyCaps;
  DWORD dwFXCaps;
  DWORD dwFXAlphaCaps;
  DWORD dwPalCaps;
  DWORD dwSVCaps;
  DWORD dwAlphaBltConstBitDepths;
  DWORD dwAlphaBltPixelBitDepths;
  DWORD dwAlphaBltSurfaceBitDepths;
  DWORD dwAlphaOverlayConstBitDepths;
  DWORD dwAlphaOverlayPixelBitDepths;
  DWORD dwAlphaOverlaySurfaceBitDepths;
  DWORD dwZBufferBitDepths;
  DWORD dwVidMemTotal;
  DWORD dwVidMemFree;
  DWORD dwMaxVisibleOverlays;
  DWORD dwCurrVisibleOverlays;
  DWORD dwNumFourCCCodes;
  DWORD dwAlignBoundarySrc;
  DWORD dwAlignSizeSrc;
  DWORD dwAlignBoundaryDest;
  DWORD dwAlignSizeDest;
  DWORD dwAlignStrideAlign;
  // A map of 8 x 32 = 256 bits, one for each ternary raster operation. A plain source copy has the
  // code 0xCC, or 204: word 204 / 32 = 6, bit 204 % 32 = 12. The other arrays of eight words are
  // read the same way.
  DWORD dwRops[8];
  // Stays a four-byte DDSCAPS at offset 132. Widening it to DDSCAPS2 in place would move every
  // later field by twelve bytes and break the match with the older records; that is why the wide
  // form stands at the end.
  DDSCAPS ddsOldCaps;
  DWORD dwMinOverlayStretch;
  DWORD dwMaxOverlayStretch;
  DWORD dwMinLiveVideoStretch;
  DWORD dwMaxLiveVideoStretch;
  DWORD dwMinHwCodecStretch;
  DWORD dwMaxHwCodecStretch;
  DWORD dwReserved1;
  DWORD dwReserved2;
  DWORD dwReserved3;
  // Starts three groups of equal shape, each with its caps, colour-key caps, effect caps and eight
  // words of raster operations. A group takes 12 + 32 = 44 bytes, so the three reach from offset
  // 172 to 304, where the record of DDCAPS_DX3 begins to differ.
  DWORD dwSVBCaps;
  DWORD dwSVBCKeyCaps;
  DWORD dwSVBFXCaps;
  DWORD dwSVBRops[8];
  DWORD dwVSBCaps;
  DWORD dwVSBCKeyCaps;
  DWORD dwVSBFXCaps;
  DWORD dwVSBRops[8];
  DWORD dwSSBCaps;
  DWORD dwSSBCKeyCaps;
  DWORD dwSSBFXCaps;
  DWORD dwSSBRops[8];
  // Offset 304. DDCAPS_DX3 has its three closing reserved words here, so these counts may be read
  // only if dwSize says that the record is longer than 316 bytes.
  DWORD dwMaxVideoPorts;
  DWORD dwCurrVideoPorts;
  DWORD dwSVBCaps2;
  DWORD dwNLVBCaps;
  DWORD dwNLVBCaps2;
  DWORD dwNLVBCKeyCaps;
  DWORD dwNLVBFXCaps;
  DWORD dwNLVBRops[8];
  // Begins at offset 364, exactly where DDCAPS_DX5 ends, and its 16 bytes bring the record to 380.
  // A new field may only follow this one, and the size check below would have to change with it.
  DDSCAPS2 ddsCaps;
} DDCAPS_DX7, DDCAPS, *LPDDCAPS;

// The records of the earlier versions: the same fields, fewer at the end (the third's last
// three became the fifth's video-port fields).
typedef struct _DDCAPS_DX3 {
  // 316 for this record. The fields are repeated in full instead of being shared with DDCAPS_DX7,
  // so a change to the common part has to be made in all three structures alike.
  DWORD dwSize;
  DWORD dwCaps;
  DWORD dwCaps2;
  DWORD dwCKeyCaps;
  DWORD dwFXCaps;
  DWORD dwFXAlphaCaps;
  DWORD dwPalCaps;
  DWORD dwSVCaps;
  DWORD dwAlphaBltConstBitDepths;
  DWORD dwAlphaBltPixelBitDepths;
  DWORD dwAlphaBltSurfaceBitDepths;
  DWORD dwAlphaOverlayConstBitDepths;
  DWORD dwAlphaOverlayPixelBitDepths;
  DWORD dwAlphaOverlaySurfaceBitDepths;
  DWORD dwZBufferBitDepths;
  DWORD dwVidMemTotal;
  DWORD dwVidMemFree;
  DWORD dwMaxVisibleOverlays;
  DWORD dwCurrVisibleOverlays;
  DWORD dwNumFourCCCodes;
  DWORD dwAlignBoundarySrc;
  DWORD dwAlignSizeSrc;
  DWORD dwAlignBoundaryDest;
  DWORD dwAlignSizeDest;
  DWORD dwAlignStrideAlign;
  DWORD dwRops[8];
  DDSCAPS ddsOldCaps;
  DWORD dwMinOverlayStretch;
  DWORD dwMaxOverlayStretch;
  DWORD dwMinLiveVideoStretch;
  DWORD dwMaxLiveVideoStretch;
  DWORD dwMinHwCodecStretch;
  DWORD dwMaxHwCodecStretch;
  DWORD dwReserved1;
  DWORD dwReserved2;
  DWORD dwReserved3;
  DWORD dwSVBCaps;
  DWORD dwSVBCKeyCaps;
  DWORD dwSVBFXCaps;
  DWORD dwSVBRops[8];
  DWORD dwVSBCaps;
  DWORD dwVSBCKeyCaps;
  DWORD dwVSBFXCaps;
  DWORD dwVSBRops[8];
  DWORD dwSSBCaps;
  DWORD dwSSBCKeyCaps;
  DWORD dwSSBFXCaps;
  DWORD dwSSBRops[8];
  // The last three words, from 304 to 316. They keep the size that callers of that version put
  // into dwSize.
  DWORD dwReserved4;
  DWORD dwReserved5;
  DWORD dwReserved6;
} DDCAPS_DX3, *LPDDCAPS_DX3;

// The first 364 bytes of DDCAPS_DX7, field for field, without its closing ddsCaps. One filled
// DDCAPS_DX7 can therefore serve a caller with this record by copying only that many bytes.
typedef struct _DDCAPS_DX5 {
  DWORD dwSize;
  DWORD dwCaps;
  DWORD dwCaps2;
  DWORD dwCKeyCaps;
  DWORD dwFXCaps;
  DWORD dwFXAlphaCaps;
  DWORD dwPalCaps;
  DWORD dwSVCaps;
  DWORD dwAlphaBltConstBitDepths;
  DWORD dwAlphaBltPixelBitDepths;
  DWORD dwAlphaBltSurfaceBitDepths;
  DWORD dwAlphaOverlayConstBitDepths;
  DWORD dwAlphaOverlayPixelBitDepths;
  DWORD dwAlphaOverlaySurfaceBitDepths;
  DWORD dwZBufferBitDepths;
  DWORD dwVidMemTotal;
  DWORD dwVidMemFree;
  DWORD dwMaxVisibleOverlays;
  DWORD dwCurrVisibleOverlays;
  DWORD dwNumFourCCCodes;
  DWORD dwAlignBoundarySrc;
  DWORD dwAlignSizeSrc;
  DWORD dwAlignBoundaryDest;
  DWORD dwAlignSizeDest;
  DWORD dwAlignStrideAlign;
  DWORD dwRops[8];
  DDSCAPS ddsOldCaps;
  DWORD dwMinOverlayStretch;
  DWORD dwMaxOverlayStretch;
  DWORD dwMinLiveVideoStretch;
  DWORD dwMaxLiveVideoStretch;
  DWORD dwMinHwCodecStretch;
  DWORD dwMaxHwCodecStretch;
  DWORD dwReserved1;
  DWORD dwReserved2;
  DWORD dwReserved3;
  DWORD dwSVBCaps;
  DWORD dwSVBCKeyCaps;
  DWORD dwSVBFXCaps;
  DWORD dwSVBRops[8];
  DWORD dwVSBCaps;
  DWORD dwVSBCKeyCaps;
  DWORD dwVSBFXCaps;
  DWORD dwVSBRops[8];
  DWORD dwSSBCaps;
  DWORD dwSSBCKeyCaps;
  DWORD dwSSBFXCaps;
  DWORD dwSSBRops[8];
  DWORD dwMaxVideoPorts;
  DWORD dwCurrVideoPorts;
  DWORD dwSVBCaps2;
  DWORD dwNLVBCaps;
  DWORD dwNLVBCaps2;
  DWORD dwNLVBCKeyCaps;
  DWORD dwNLVBFXCaps;
  DWORD dwNLVBRops[8];
} DDCAPS_DX5, *LPDDCAPS_DX5;

// Eight four-byte slots, 32 bytes on any host, as there is no pointer inside. dwFlags has to be
// read first: it decides which member of each union holds the value, and a member read under the
// wrong flag yields another member's bits.
typedef struct _DDPIXELFORMAT {
  DWORD dwSize;
  DWORD dwFlags;
  DWORD dwFourCC;
  union {
    // Counts the bits a pixel takes up in memory and not the ones that carry colour: a format with
    // three 8-bit masks in 32-bit pixels says 32 here. Divide by 8 for the step from pixel to
    // pixel.
    DWORD dwRGBBitCount;
    DWORD dwYUVBitCount;
    DWORD dwZBufferBitDepth;
    DWORD dwAlphaBitDepth;
    DWORD dwLuminanceBitCount;
    DWORD dwBumpBitCount;
    DWORD dwPrivateFormatBitCount;
  };
  union {
    // The red, green and blue masks mark the bits of a pixel value: 0xF800, 0x07E0 and 0x001F for
    // a 5-6-5 format. The shift and the width of a channel follow from its mask, so 5-5-5 and
    // 5-6-5 can be told apart although both have 16 bits per pixel.
    DWORD dwRBitMask;
    DWORD dwYBitMask;
    DWORD dwStencilBitDepth;
    DWORD dwLuminanceBitMask;
    DWORD dwBumpDuBitMask;
    DWORD dwOperations;
  };
  union {
    DWORD dwGBitMask;
    DWORD dwUBitMask;
    DWORD dwZBitMask;
    DWORD dwBumpDvBitMask;
    // Two WORDs, so the union stays four bytes wide; anything larger here would move the blue
    // mask.
    struct {
      WORD wFlipMSTypes;
      WORD wBltMSTypes;
    } MultiSampleCaps;
  };
  union {
    DWORD dwBBitMask;
    DWORD dwVBitMask;
    DWORD dwStencilBitMask;
    DWORD dwBumpLuminanceBitMask;
  };
  union {
    // Holds alpha bits only with DDPF_ALPHAPIXELS. Without that flag the remaining bits of a pixel
    // are unused, and a zero is expected here.
    DWORD dwRGBAlphaBitMask;
    DWORD dwYUVAlphaBitMask;
    DWORD dwLuminanceAlphaBitMask;
    DWORD dwRGBZBitMask;
    DWORD dwYUVZBitMask;
  };
} DDPIXELFORMAT, *LPDDPIXELFORMAT;

typedef struct _DDSURFACEDESC2 {
  // Has to be set to sizeof(DDSURFACEDESC2) before the record is passed: on a 64-bit host this is
  // 136 and not the 124 of 32-bit Windows, so a size written as a number would be wrong there.
  // Clearing the whole record first is the usual way to keep stale fields out.
  DWORD dwSize;
  DWORD dwFlags;
  DWORD dwHeight;
  DWORD dwWidth;
  union {
    // Bytes from the start of one row to the start of the next, and signed. It may be larger than
    // the visible row: 640 pixels of 16 bits need 1280 bytes, but rows can be padded. Step through
    // the surface by this value and not by dwWidth.
    LONG lPitch;
    DWORD dwLinearSize;
  };
  union {
    // Counts the back buffers without the front one: 1 is double buffering, 2 is triple.
    DWORD dwBackBufferCount;
    DWORD dwDepth;
  };
  union {
    DWORD dwMipMapCount;
    DWORD dwRefreshRate;
    DWORD dwSrcVBHandle;
  };
  DWORD dwAlphaBitDepth;
  DWORD dwReserved;
  // The address of the pixels, handed out by Lock and good until the matching Unlock. On a 64-bit
  // host it is eight bytes and starts at offset 40: the nine DWORD-sized slots before it end at
  // 36, and four bytes of padding follow.
  LPVOID lpSurface;
  union {
    DDCOLORKEY ddckCKDestOverlay;
    DWORD dwEmptyFaceColor;
  };
  DDCOLORKEY ddckCKDestBlt;
  DDCOLORKEY ddckCKSrcOverlay;
  // The key that DDBLT_KEYSRC and DDBLTFAST_SRCCOLORKEY work with. As a request it counts only
  // with DDSD_CKSRCBLT; the other three keys have flags of their own.
  DDCOLORKEY ddckCKSrcBlt;
  union {
    DDPIXELFORMAT ddpfPixelFormat;
    DWORD dwFVF;
  };
  DDSCAPS2 ddsCaps;
  DWORD dwTextureStage;
} DDSURFACEDESC2, *LPDDSURFACEDESC2;

// The description of the first versions: DDSCAPS in place of DDSCAPS2, no texture stage.
typedef struct _DDSURFACEDESC {
  // 108 on 32-bit Windows and 120 on a 64-bit host. Since the size differs from that of
  // DDSURFACEDESC2, it also tells the two kinds of record apart when one has been passed through a
  // cast.
  DWORD dwSize;
  DWORD dwFlags;
  DWORD dwHeight;
  DWORD dwWidth;
  union {
    LONG lPitch;
    DWORD dwLinearSize;
  };
  DWORD dwBackBufferCount;
  // Three members for one slot; the newer description has no dwZBufferBitDepth in it but
  // dwSrcVBHandle instead. Code that converts between the two records should copy by flag and not
  // assume that the unions correspond.
  union {
    DWORD dwMipMapCount;
    DWORD dwZBufferBitDepth;
    DWORD dwRefreshRate;
  };
  DWORD dwAlphaBitDepth;
  DWORD dwReserved;
  LPVOID lpSurface;
  DDCOLORKEY ddckCKDestOverlay;
  DDCOLORKEY ddckCKDestBlt;
  DDCOLORKEY ddckCKSrcOverlay;
  DDCOLORKEY ddckCKSrcBlt;
  DDPIXELFORMAT ddpfPixelFormat;
  // Sits where DDSURFACEDESC2 has its ddsCaps, so dwCaps is at the same offset in both. The
  // records part ways only after this word, which is why a conversion to the newer one has to
  // clear dwCaps2 to dwCaps4 and dwTextureStage itself.
  DDSCAPS ddsCaps;
} DDSURFACEDESC, *LPDDSURFACEDESC;

// The extra operands of a Blt. A field is looked at only when the call's DDBLT_ flags ask for it,
// but dwSize has to be right in any case.
typedef struct _DDBLTFX {
  DWORD dwSize;
  DWORD dwDDFX;
  // A full Windows raster operation such as SRCCOPY, not the one-byte code that indexes the dwRops
  // arrays; that code is its third byte.
  DWORD dwROP;
  DWORD dwDDROP;
  DWORD dwRotationAngle;
  DWORD dwZBufferOpCode;
  DWORD dwZBufferLow;
  DWORD dwZBufferHigh;
  DWORD dwZBufferBaseDest;
  DWORD dwZDestConstBitDepth;
  // Four bytes on 32-bit Windows but eight on a 64-bit host because of the pointer. Together with
  // the padding it needs, this and the similar unions below are why the record grows there from
  // 100 to 128 bytes.
  union {
    DWORD dwZDestConst;
    LPDIRECTDRAWSURFACE lpDDSZBufferDest;
  };
  DWORD dwZSrcConstBitDepth;
  union {
    DWORD dwZSrcConst;
    LPDIRECTDRAWSURFACE lpDDSZBufferSrc;
  };
  DWORD dwAlphaEdgeBlendBitDepth;
  DWORD dwAlphaEdgeBlend;
  DWORD dwReserved;
  DWORD dwAlphaDestConstBitDepth;
  union {
    DWORD dwAlphaDestConst;
    LPDIRECTDRAWSURFACE lpDDSAlphaDest;
  };
  DWORD dwAlphaSrcConstBitDepth;
  union {
    DWORD dwAlphaSrcConst;
    LPDIRECTDRAWSURFACE lpDDSAlphaSrc;
  };
  union {
    // Covers only half of the union on a 64-bit host. Writing the colour leaves the other four
    // bytes as they were, so lpDDSPattern must not be read, nor tested for null, after a fill
    // colour was stored.
    DWORD dwFillColor;
    DWORD dwFillDepth;
    DWORD dwFillPixel;
    LPDIRECTDRAWSURFACE lpDDSPattern;
  };
  // The destination's key comes before the source's. Swapping the two compiles, as they have the
  // same type, and keys out the wrong pixels.
  DDCOLORKEY ddckDestColorkey;
  DDCOLORKEY ddckSrcColorkey;
} DDBLTFX, *LPDDBLTFX;

// The platform's sizes on 32-bit Windows, where pointers take four bytes.
static_assert(sizeof(DDCOLORKEY) == 8 && sizeof(DDSCAPS2) == 16 && sizeof(DDPIXELFORMAT) == 32 && sizeof(DDCAPS) == 380 &&
                  sizeof(DDCAPS_DX5) == 364 && sizeof(DDCAPS_DX3) == 316,
              "DirectDraw records");
// The first half of the condition is true wherever pointers are not four bytes wide, so the sizes
// are enforced on 32-bit builds only. There a field added, dropped or widened in one of these
// records stops the build instead of shifting the data silently.
static_assert(sizeof(void*) != 4 ||
                  (sizeof(DDSURFACEDESC2) == 124 && sizeof(DDSURFACEDESC) == 108 && sizeof(DDBLTFX) == 100),
              "DDSURFACEDESC2, DDSURFACEDESC and DDBLTFX keep the platform's 32-bit sizes");


// Called once per display mode; context is the caller's own pointer, passed through from
// EnumDisplayModes. The return value is a DDENUMRET_ constant.
typedef HRESULT(WINAPI* LPDDENUMMODESCALLBACK)(LPDDSURFACEDESC description, LPVOID context);
typedef HRESULT(WINAPI* LPDDENUMMODESCALLBACK2)(LPDDSURFACEDESC2 description, LPVOID context);
// The surface comes to the callback with a reference counted for it, by DirectDraw's rule, so the
// callback has to Release it even when it has no use for it. Forgetting this keeps the surface
// alive after its owner has let go.
typedef HRESULT(WINAPI* LPDDENUMSURFACESCALLBACK)(LPDIRECTDRAWSURFACE surface, LPDDSURFACEDESC description,
                                                  LPVOID context);
// Also serves EnumAttachedSurfaces and EnumOverlayZOrders of IDirectDrawSurface4. The three
// surface callbacks differ in the interface they receive; casting one to another's type would call
// methods through the wrong interface.
typedef HRESULT(WINAPI* LPDDENUMSURFACESCALLBACK2)(LPDIRECTDRAWSURFACE4 surface, LPDDSURFACEDESC2 description,
                                                   LPVOID context);
typedef HRESULT(WINAPI* LPDDENUMSURFACESCALLBACK7)(LPDIRECTDRAWSURFACE7 surface, LPDDSURFACEDESC2 description,
                                                   LPVOID context);

// The root of all the interfaces here. Its three methods fill the first slots of each method
// table, and the tables follow the order of declaration, so methods must not be reordered or
// inserted in the middle. There is no virtual destructor, since it would add slots: an object goes
// away through Release, not through delete on an interface pointer.
struct IUnknown {
  // Success hands out a counted reference, which the caller has to Release separately from the
  // pointer it asked through. The result is a void*, so the compiler cannot check that riid fits
  // the type of the variable behind it.
  virtual HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppvObject) = 0;
  virtual ULONG STDMETHODCALLTYPE AddRef() = 0;
  // Returns the count that is left. After a zero the pointer is dead; the number is of use for
  // diagnosis, not for deciding whether other holders exist.
  virtual ULONG STDMETHODCALLTYPE Release() = 0;
};

// The first versions. IDirectDraw's SetDisplayMode takes no refresh rate or flags; IDirectDraw2
// adds them and GetAvailableVidMem; IDirectDraw4 takes DDSURFACEDESC2 and version 4 surfaces.
struct IDirectDraw : public IUnknown {
  // Slot 3, the first after IUnknown's. The next seventeen methods, up to SetCooperativeLevel,
  // take the same places in each of the four versions.
  virtual HRESULT STDMETHODCALLTYPE Compact() = 0;
  virtual HRESULT STDMETHODCALLTYPE CreateClipper(DWORD dwFlags, LPDIRECTDRAWCLIPPER* lplpDDClipper,
                                                  IUnknown* pUnkOuter) = 0;
  // The array carries no length: dwFlags fixes it through the size bits, 256 entries for
  // DDPCAPS_8BIT. With DDPCAPS_8BITENTRIES its elements are single bytes in spite of the
  // parameter's type.
  virtual HRESULT STDMETHODCALLTYPE CreatePalette(DWORD dwFlags, LPPALETTEENTRY lpDDColorArray,
                                                  LPDIRECTDRAWPALETTE* lplpDDPalette, IUnknown* pUnkOuter) = 0;
  // Reads the caps, the size and the format from the description according to its flags. The new
  // surface arrives with one reference that belongs to the caller. DirectDraw expects
  // SetCooperativeLevel to have been called before, and answers DDERR_NOCOOPERATIVELEVELSET
  // otherwise.
  virtual HRESULT STDMETHODCALLTYPE CreateSurface(LPDDSURFACEDESC lpDDSurfaceDesc, LPDIRECTDRAWSURFACE* lplpDDSurface,
                                                  IUnknown* pUnkOuter) = 0;
  virtual HRESULT STDMETHODCALLTYPE DuplicateSurface(LPDIRECTDRAWSURFACE lpDDSurface,
                                                     LPDIRECTDRAWSURFACE* lplpDupDDSurface) = 0;
  // A null description asks for every mode; otherwise the fields flagged in it narrow the list.
  virtual HRESULT STDMETHODCALLTYPE EnumDisplayModes(DWORD dwFlags, LPDDSURFACEDESC lpDDSurfaceDesc, LPVOID lpContext,
                                                     LPDDENUMMODESCALLBACK lpEnumModesCallback) = 0;
  virtual HRESULT STDMETHODCALLTYPE EnumSurfaces(DWORD dwFlags, LPDDSURFACEDESC lpDDSD, LPVOID lpContext,
                                                 LPDDENUMSURFACESCALLBACK lpEnumSurfacesCallback) = 0;
  virtual HRESULT STDMETHODCALLTYPE FlipToGDISurface() = 0;
  // Two records, for the driver and for the emulation. Either may be null if it is not wanted, and
  // each one passed needs its own dwSize.
  virtual HRESULT STDMETHODCALLTYPE GetCaps(LPDDCAPS lpDDDriverCaps, LPDDCAPS lpDDHELCaps) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetDisplayMode(LPDDSURFACEDESC lpDDSurfaceDesc) = 0;
  // Used in two steps: with null for lpCodes it only reports the number of codes, and the caller
  // then passes an array of that many DWORDs.
  virtual HRESULT STDMETHODCALLTYPE GetFourCCCodes(LPDWORD lpNumCodes, LPDWORD lpCodes) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetGDISurface(LPDIRECTDRAWSURFACE* lplpGDIDDSSurface) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetMonitorFrequency(LPDWORD lpdwFrequency) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetScanLine(LPDWORD lpdwScanLine) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetVerticalBlankStatus(LPBOOL lpbIsInVB) = 0;
  virtual HRESULT STDMETHODCALLTYPE Initialize(GUID* lpGUID) = 0;
  virtual HRESULT STDMETHODCALLTYPE RestoreDisplayMode() = 0;
  // Comes first in the life of the object: creating surfaces depends on it, and changing the
  // display mode needs the exclusive level. The window given with an exclusive full-screen request
  // should be a top-level one.
  virtual HRESULT STDMETHODCALLTYPE SetCooperativeLevel(HWND hWnd, DWORD dwFlags) = 0;
  // Three arguments, against five in the later versions. It is the reason why a pointer of this
  // type must not be cast to IDirectDraw2: the call would reach the right slot with the wrong
  // parameters.
  virtual HRESULT STDMETHODCALLTYPE SetDisplayMode(DWORD dwWidth, DWORD dwHeight, DWORD dwBpp) = 0;
  virtual HRESULT STDMETHODCALLTYPE WaitForVerticalBlank(DWORD dwFlags, HANDLE hEvent) = 0;
};

// Derived from IUnknown and not from IDirectDraw, so the compiler offers no conversion between the
// two; QueryInterface is the way across. The methods are repeated in the same order, which keeps
// the slots of the first version, and new ones come at the end.
struct IDirectDraw2 : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Compact() = 0;
  virtual HRESULT STDMETHODCALLTYPE CreateClipper(DWORD dwFlags, LPDIRECTDRAWCLIPPER* lplpDDClipper,
                                                  IUnknown* pUnkOuter) = 0;
  virtual HRESULT STDMETHODCALLTYPE CreatePalette(DWORD dwFlags, LPPALETTEENTRY lpDDColorArray,
                                                  LPDIRECTDRAWPALETTE* lplpDDPalette, IUnknown* pUnkOuter) = 0;
  virtual HRESULT STDMETHODCALLTYPE CreateSurface(LPDDSURFACEDESC lpDDSurfaceDesc, LPDIRECTDRAWSURFACE* lplpDDSurface,
                                                  IUnknown* pUnkOuter) = 0;
  virtual HRESULT STDMETHODCALLTYPE DuplicateSurface(LPDIRECTDRAWSURFACE lpDDSurface,
                                                     LPDIRECTDRAWSURFACE* lplpDupDDSurface) = 0;
  virtual HRESULT STDMETHODCALLTYPE EnumDisplayModes(DWORD dwFlags, LPDDSURFACEDESC lpDDSurfaceDesc, LPVOID lpContext,
                                                     LPDDENUMMODESCALLBACK lpEnumModesCallback) = 0;
  virtual HRESULT STDMETHODCALLTYPE EnumSurfaces(DWORD dwFlags, LPDDSURFACEDESC lpDDSD, LPVOID lpContext,
                                                 LPDDENUMSURFACESCALLBACK lpEnumSurfacesCallback) = 0;
  virtual HRESULT STDMETHODCALLTYPE FlipToGDISurface() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCaps(LPDDCAPS lpDDDriverCaps, LPDDCAPS lpDDHELCaps) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetDisplayMode(LPDDSURFACEDESC lpDDSurfaceDesc) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetFourCCCodes(LPDWORD lpNumCodes, LPDWORD lpCodes) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetGDISurface(LPDIRECTDRAWSURFACE* lplpGDIDDSSurface) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetMonitorFrequency(LPDWORD lpdwFrequency) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetScanLine(LPDWORD lpdwScanLine) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetVerticalBlankStatus(LPBOOL lpbIsInVB) = 0;
  virtual HRESULT STDMETHODCALLTYPE Initialize(GUID* lpGUID) = 0;
  virtual HRESULT STDMETHODCALLTYPE RestoreDisplayMode() = 0;
  virtual HRESULT STDMETHODCALLTYPE SetCooperativeLevel(HWND hWnd, DWORD dwFlags) = 0;
  // A refresh rate of 0 leaves the choice to the driver, which makes the call with two closing
  // zeros the equal of the three-argument form.
  virtual HRESULT STDMETHODCALLTYPE SetDisplayMode(DWORD dwWidth, DWORD dwHeight, DWORD dwBPP, DWORD dwRefreshRate,
                                                   DWORD dwFlags) = 0;
  virtual HRESULT STDMETHODCALLTYPE WaitForVerticalBlank(DWORD dwFlags, HANDLE hEvent) = 0;
  // The caps choose the kind of memory that is asked about. Total and free are bytes in a DWORD,
  // so neither can express more than 4 GB.
  virtual HRESULT STDMETHODCALLTYPE GetAvailableVidMem(LPDDSCAPS lpDDSCaps, LPDWORD lpdwTotal, LPDWORD lpdwFree) = 0;
};

// The break in the series: descriptions, caps, surfaces and callbacks change their types here,
// although the methods keep their slots. A DDSURFACEDESC passed by cast would be too short, 108
// bytes against 124 on 32-bit Windows.
struct IDirectDraw4 : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Compact() = 0;
  virtual HRESULT STDMETHODCALLTYPE CreateClipper(DWORD dwFlags, LPDIRECTDRAWCLIPPER* lplpDDClipper,
                                                  IUnknown* pUnkOuter) = 0;
  virtual HRESULT STDMETHODCALLTYPE CreatePalette(DWORD dwFlags, LPPALETTEENTRY lpDDColorArray,
                                                  LPDIRECTDRAWPALETTE* lplpDDPalette, IUnknown* pUnkOuter) = 0;
  virtual HRESULT STDMETHODCALLTYPE CreateSurface(LPDDSURFACEDESC2 lpDDSurfaceDesc2, LPDIRECTDRAWSURFACE4* lplpDDSurface,
                                                  IUnknown* pUnkOuter) = 0;
  virtual HRESULT STDMETHODCALLTYPE DuplicateSurface(LPDIRECTDRAWSURFACE4 lpDDSurface,
                                                     LPDIRECTDRAWSURFACE4* lplpDupDDSurface) = 0;
  virtual HRESULT STDMETHODCALLTYPE EnumDisplayModes(DWORD dwFlags, LPDDSURFACEDESC2 lpDDSurfaceDesc2, LPVOID lpContext,
                                                     LPDDENUMMODESCALLBACK2 lpEnumModesCallback) = 0;
  // The callback receives IDirectDrawSurface4 pointers, matching what this version creates; the
  // older callback type is rejected by the compiler.
  virtual HRESULT STDMETHODCALLTYPE EnumSurfaces(DWORD dwFlags, LPDDSURFACEDESC2 lpDDSD2, LPVOID lpContext,
                                                 LPDDENUMSURFACESCALLBACK2 lpEnumSurfacesCallback) = 0;
  virtual HRESULT STDMETHODCALLTYPE FlipToGDISurface() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCaps(LPDDCAPS lpDDDriverCaps, LPDDCAPS lpDDHELCaps) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetDisplayMode(LPDDSURFACEDESC2 lpDDSurfaceDesc2) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetFourCCCodes(LPDWORD lpNumCodes, LPDWORD lpCodes) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetGDISurface(LPDIRECTDRAWSURFACE4* lplpGDIDDSSurface) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetMonitorFrequency(LPDWORD lpdwFrequency) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetScanLine(LPDWORD lpdwScanLine) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetVerticalBlankStatus(LPBOOL lpbIsInVB) = 0;
  virtual HRESULT STDMETHODCALLTYPE Initialize(GUID* lpGUID) = 0;
  virtual HRESULT STDMETHODCALLTYPE RestoreDisplayMode() = 0;
  virtual HRESULT STDMETHODCALLTYPE SetCooperativeLevel(HWND hWnd, DWORD dwFlags) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetDisplayMode(DWORD dwWidth, DWORD dwHeight, DWORD dwBPP, DWORD dwRefreshRate,
                                                   DWORD dwFlags) = 0;
  virtual HRESULT STDMETHODCALLTYPE WaitForVerticalBlank(DWORD dwFlags, HANDLE hEvent) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetAvailableVidMem(LPDDSCAPS2 lpDDSCaps2, LPDWORD lpdwTotal, LPDWORD lpdwFree) = 0;
  // Leads from a device context back to the surface whose GetDC produced it, and is no help for
  // the context of an ordinary window. The surface found is counted and has to be released.
  virtual HRESULT STDMETHODCALLTYPE GetSurfaceFromDC(HDC hdc, LPDIRECTDRAWSURFACE4* lpDDS) = 0;
  // Brings back the memory of the lost surfaces in one call instead of a Restore for each. The
  // pixels are still the caller's to redraw.
  virtual HRESULT STDMETHODCALLTYPE RestoreAllSurfaces() = 0;
  // Tells a program that has lost the display whether it may go on, so that it can wait before it
  // restores its surfaces.
  virtual HRESULT STDMETHODCALLTYPE TestCooperativeLevel() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetDeviceIdentifier(LPDDDEVICEIDENTIFIER lpdddi, DWORD dwFlags) = 0;
};

// The first surface versions take DDSURFACEDESC and DDSCAPS and unlock by the locked memory's
// address; version 2 adds GetDDInterface and page locks, 3 SetSurfaceDesc, 4 DDSURFACEDESC2,
// DDSCAPS2 and private data.
struct IDirectDrawSurface : public IUnknown {
  // Attaching makes the two surfaces one group, as with a depth buffer. DeleteAttachedSurface
  // undoes it; surfaces that were created together as a complex one cannot be detached that way.
  virtual HRESULT STDMETHODCALLTYPE AddAttachedSurface(LPDIRECTDRAWSURFACE lpDDSAttachedSurface) = 0;
  virtual HRESULT STDMETHODCALLTYPE AddOverlayDirtyRect(LPRECT lpRect) = 0;
  // A null rectangle means the whole surface, and right and bottom are outside the area: 0 to 640
  // is 640 pixels wide. Rectangles of different size ask for stretching. The source is null for a
  // colour fill, where only the DDBLTFX matters.
  virtual HRESULT STDMETHODCALLTYPE Blt(LPRECT lpDestRect, LPDIRECTDRAWSURFACE lpDDSrcSurface, LPRECT lpSrcRect,
                                        DWORD dwFlags, LPDDBLTFX lpDDBltFx) = 0;
  virtual HRESULT STDMETHODCALLTYPE BltBatch(LPDDBLTBATCH lpDDBltBatch, DWORD dwCount, DWORD dwFlags) = 0;
  // The destination is a point, so the size comes from the source rectangle and no stretching is
  // possible. The whole area has to fit on the destination, since nothing is clipped.
  virtual HRESULT STDMETHODCALLTYPE BltFast(DWORD dwX, DWORD dwY, LPDIRECTDRAWSURFACE lpDDSrcSurface, LPRECT lpSrcRect,
                                            DWORD dwTrans) = 0;
  virtual HRESULT STDMETHODCALLTYPE DeleteAttachedSurface(DWORD dwFlags, LPDIRECTDRAWSURFACE lpDDSAttachedSurface) = 0;
  virtual HRESULT STDMETHODCALLTYPE EnumAttachedSurfaces(LPVOID lpContext,
                                                         LPDDENUMSURFACESCALLBACK lpEnumSurfacesCallback) = 0;
  virtual HRESULT STDMETHODCALLTYPE EnumOverlayZOrders(DWORD dwFlags, LPVOID lpContext,
                                                       LPDDENUMSURFACESCALLBACK lpfnCallback) = 0;
  // A null target flips to the next surface of the chain. What moves is the memory behind the
  // surfaces and not the objects: the caller keeps drawing through the same back-buffer pointer
  // afterwards.
  virtual HRESULT STDMETHODCALLTYPE Flip(LPDIRECTDRAWSURFACE lpDDSurfaceTargetOverride, DWORD dwFlags) = 0;
  // Searches the surfaces attached to this one for the caps given, such as DDSCAPS_BACKBUFFER, and
  // returns a counted reference that the caller has to release.
  virtual HRESULT STDMETHODCALLTYPE GetAttachedSurface(LPDDSCAPS lpDDSCaps,
                                                       LPDIRECTDRAWSURFACE* lplpDDAttachedSurface) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetBltStatus(DWORD dwFlags) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCaps(LPDDSCAPS lpDDSCaps) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetClipper(LPDIRECTDRAWCLIPPER* lplpDDClipper) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetColorKey(DWORD dwFlags, LPDDCOLORKEY lpDDColorKey) = 0;
  // Opens the surface to GDI drawing. The context has to go back through this surface's ReleaseDC,
  // not through GDI's functions, and until then DirectDraw treats the surface as locked.
  virtual HRESULT STDMETHODCALLTYPE GetDC(HDC* lphDC) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetFlipStatus(DWORD dwFlags) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetOverlayPosition(LPLONG lplX, LPLONG lplY) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetPalette(LPDIRECTDRAWPALETTE* lplpDDPalette) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetPixelFormat(LPDDPIXELFORMAT lpDDPixelFormat) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetSurfaceDesc(LPDDSURFACEDESC lpDDSurfaceDesc) = 0;
  virtual HRESULT STDMETHODCALLTYPE Initialize(LPDIRECTDRAW lpDD, LPDDSURFACEDESC lpDDSurfaceDesc) = 0;
  virtual HRESULT STDMETHODCALLTYPE IsLost() = 0;
  // Fills lpSurface and lPitch of the description, which must have its dwSize set. With a
  // rectangle the address is that of its top-left pixel, but the pitch is still the full row's.
  // Keep the lock short, and do not blit to the surface while it is held.
  virtual HRESULT STDMETHODCALLTYPE Lock(LPRECT lpDestRect, LPDDSURFACEDESC lpDDSurfaceDesc, DWORD dwFlags,
                                         HANDLE hEvent) = 0;
  virtual HRESULT STDMETHODCALLTYPE ReleaseDC(HDC hDC) = 0;
  virtual HRESULT STDMETHODCALLTYPE Restore() = 0;
  virtual HRESULT STDMETHODCALLTYPE SetClipper(LPDIRECTDRAWCLIPPER lpDDClipper) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetColorKey(DWORD dwFlags, LPDDCOLORKEY lpDDColorKey) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetOverlayPosition(LONG lX, LONG lY) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetPalette(LPDIRECTDRAWPALETTE lpDDPalette) = 0;
  // Takes the address that Lock returned in lpSurface, or null when the whole surface was locked.
  // Several rectangles can be locked at once, and the address tells which of them ends.
  virtual HRESULT STDMETHODCALLTYPE Unlock(LPVOID lpSurfaceData) = 0;
  virtual HRESULT STDMETHODCALLTYPE UpdateOverlay(LPRECT lpSrcRect, LPDIRECTDRAWSURFACE lpDDDestSurface,
                                                  LPRECT lpDestRect, DWORD dwFlags, LPDDOVERLAYFX lpDDOverlayFx) = 0;
  virtual HRESULT STDMETHODCALLTYPE UpdateOverlayDisplay(DWORD dwFlags) = 0;
  virtual HRESULT STDMETHODCALLTYPE UpdateOverlayZOrder(DWORD dwFlags, LPDIRECTDRAWSURFACE lpDDSReference) = 0;
};

// Repeats the first version with its own type for every surface argument, so surfaces of different
// versions cannot be mixed in one call. Attached surfaces are still enumerated with the first
// callback type and arrive as IDirectDrawSurface.
struct IDirectDrawSurface2 : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE AddAttachedSurface(LPDIRECTDRAWSURFACE2 lpDDSAttachedSurface) = 0;
  virtual HRESULT STDMETHODCALLTYPE AddOverlayDirtyRect(LPRECT lpRect) = 0;
  virtual HRESULT STDMETHODCALLTYPE Blt(LPRECT lpDestRect, LPDIRECTDRAWSURFACE2 lpDDSrcSurface, LPRECT lpSrcRect,
                                        DWORD dwFlags, LPDDBLTFX lpDDBltFx) = 0;
  virtual HRESULT STDMETHODCALLTYPE BltBatch(LPDDBLTBATCH lpDDBltBatch, DWORD dwCount, DWORD dwFlags) = 0;
  virtual HRESULT STDMETHODCALLTYPE BltFast(DWORD dwX, DWORD dwY, LPDIRECTDRAWSURFACE2 lpDDSrcSurface, LPRECT lpSrcRect,
                                            DWORD dwTrans) = 0;
  virtual HRESULT STDMETHODCALLTYPE DeleteAttachedSurface(DWORD dwFlags, LPDIRECTDRAWSURFACE2 lpDDSAttachedSurface) = 0;
  virtual HRESULT STDMETHODCALLTYPE EnumAttachedSurfaces(LPVOID lpContext,
                                                         LPDDENUMSURFACESCALLBACK lpEnumSurfacesCallback) = 0;
  virtual HRESULT STDMETHODCALLTYPE EnumOverlayZOrders(DWORD dwFlags, LPVOID lpContext,
                                                       LPDDENUMSURFACESCALLBACK lpfnCallback) = 0;
  virtual HRESULT STDMETHODCALLTYPE Flip(LPDIRECTDRAWSURFACE2 lpDDSurfaceTargetOverride, DWORD dwFlags) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetAttachedSurface(LPDDSCAPS lpDDSCaps,
                                                       LPDIRECTDRAWSURFACE2* lplpDDAttachedSurface) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetBltStatus(DWORD dwFlags) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCaps(LPDDSCAPS lpDDSCaps) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetClipper(LPDIRECTDRAWCLIPPER* lplpDDClipper) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetColorKey(DWORD dwFlags, LPDDCOLORKEY lpDDColorKey) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetDC(HDC* lphDC) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetFlipStatus(DWORD dwFlags) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetOverlayPosition(LPLONG lplX, LPLONG lplY) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetPalette(LPDIRECTDRAWPALETTE* lplpDDPalette) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetPixelFormat(LPDDPIXELFORMAT lpDDPixelFormat) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetSurfaceDesc(LPDDSURFACEDESC lpDDSurfaceDesc) = 0;
  virtual HRESULT STDMETHODCALLTYPE Initialize(LPDIRECTDRAW lpDD, LPDDSURFACEDESC lpDDSurfaceDesc) = 0;
  virtual HRESULT STDMETHODCALLTYPE IsLost() = 0;
  virtual HRESULT STDMETHODCALLTYPE Lock(LPRECT lpDestRect, LPDDSURFACEDESC lpDDSurfaceDesc, DWORD dwFlags,
                                         HANDLE hEvent) = 0;
  virtual HRESULT STDMETHODCALLTYPE ReleaseDC(HDC hDC) = 0;
  virtual HRESULT STDMETHODCALLTYPE Restore() = 0;
  virtual HRESULT STDMETHODCALLTYPE SetClipper(LPDIRECTDRAWCLIPPER lpDDClipper) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetColorKey(DWORD dwFlags, LPDDCOLORKEY lpDDColorKey) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetOverlayPosition(LONG lX, LONG lY) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetPalette(LPDIRECTDRAWPALETTE lpDDPalette) = 0;
  virtual HRESULT STDMETHODCALLTYPE Unlock(LPVOID lpSurfaceData) = 0;
  virtual HRESULT STDMETHODCALLTYPE UpdateOverlay(LPRECT lpSrcRect, LPDIRECTDRAWSURFACE2 lpDDDestSurface,
                                                  LPRECT lpDestRect, DWORD dwFlags, LPDDOVERLAYFX lpDDOverlayFx) = 0;
  virtual HRESULT STDMETHODCALLTYPE UpdateOverlayDisplay(DWORD dwFlags) = 0;
  virtual HRESULT STDMETHODCALLTYPE UpdateOverlayZOrder(DWORD dwFlags, LPDIRECTDRAWSURFACE2 lpDDSReference) = 0;
  // The result is an untyped pointer, so the compiler cannot check its version. Asking it for the
  // wanted interface through QueryInterface avoids a wrong guess; both references then have to be
  // released.
  virtual HRESULT STDMETHODCALLTYPE GetDDInterface(LPVOID* lplpDD) = 0;
  virtual HRESULT STDMETHODCALLTYPE PageLock(DWORD dwFlags) = 0;
  // Undoes one PageLock. The two are counted, so each lock needs its own unlock.
  virtual HRESULT STDMETHODCALLTYPE PageUnlock(DWORD dwFlags) = 0;
};

struct IDirectDrawSurface3 : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE AddAttachedSurface(LPDIRECTDRAWSURFACE3 lpDDSAttachedSurface) = 0;
  virtual HRESULT STDMETHODCALLTYPE AddOverlayDirtyRect(LPRECT lpRect) = 0;
  virtual HRESULT STDMETHODCALLTYPE Blt(LPRECT lpDestRect, LPDIRECTDRAWSURFACE3 lpDDSrcSurface, LPRECT lpSrcRect,
                                        DWORD dwFlags, LPDDBLTFX lpDDBltFx) = 0;
  virtual HRESULT STDMETHODCALLTYPE BltBatch(LPDDBLTBATCH lpDDBltBatch, DWORD dwCount, DWORD dwFlags) = 0;
  virtual HRESULT STDMETHODCALLTYPE BltFast(DWORD dwX, DWORD dwY, LPDIRECTDRAWSURFACE3 lpDDSrcSurface, LPRECT lpSrcRect,
                                            DWORD dwTrans) = 0;
  virtual HRESULT STDMETHODCALLTYPE DeleteAttachedSurface(DWORD dwFlags, LPDIRECTDRAWSURFACE3 lpDDSAttachedSurface) = 0;
  virtual HRESULT STDMETHODCALLTYPE EnumAttachedSurfaces(LPVOID lpContext,
                                                         LPDDENUMSURFACESCALLBACK lpEnumSurfacesCallback) = 0;
  virtual HRESULT STDMETHODCALLTYPE EnumOverlayZOrders(DWORD dwFlags, LPVOID lpContext,
                                                       LPDDENUMSURFACESCALLBACK lpfnCallback) = 0;
  virtual HRESULT STDMETHODCALLTYPE Flip(LPDIRECTDRAWSURFACE3 lpDDSurfaceTargetOverride, DWORD dwFlags) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetAttachedSurface(LPDDSCAPS lpDDSCaps,
                                                       LPDIRECTDRAWSURFACE3* lplpDDAttachedSurface) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetBltStatus(DWORD dwFlags) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCaps(LPDDSCAPS lpDDSCaps) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetClipper(LPDIRECTDRAWCLIPPER* lplpDDClipper) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetColorKey(DWORD dwFlags, LPDDCOLORKEY lpDDColorKey) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetDC(HDC* lphDC) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetFlipStatus(DWORD dwFlags) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetOverlayPosition(LPLONG lplX, LPLONG lplY) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetPalette(LPDIRECTDRAWPALETTE* lplpDDPalette) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetPixelFormat(LPDDPIXELFORMAT lpDDPixelFormat) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetSurfaceDesc(LPDDSURFACEDESC lpDDSurfaceDesc) = 0;
  virtual HRESULT STDMETHODCALLTYPE Initialize(LPDIRECTDRAW lpDD, LPDDSURFACEDESC lpDDSurfaceDesc) = 0;
  virtual HRESULT STDMETHODCALLTYPE IsLost() = 0;
  virtual HRESULT STDMETHODCALLTYPE Lock(LPRECT lpDestRect, LPDDSURFACEDESC lpDDSurfaceDesc, DWORD dwFlags,
                                         HANDLE hEvent) = 0;
  virtual HRESULT STDMETHODCALLTYPE ReleaseDC(HDC hDC) = 0;
  virtual HRESULT STDMETHODCALLTYPE Restore() = 0;
  virtual HRESULT STDMETHODCALLTYPE SetClipper(LPDIRECTDRAWCLIPPER lpDDClipper) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetColorKey(DWORD dwFlags, LPDDCOLORKEY lpDDColorKey) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetOverlayPosition(LONG lX, LONG lY) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetPalette(LPDIRECTDRAWPALETTE lpDDPalette) = 0;
  virtual HRESULT STDMETHODCALLTYPE Unlock(LPVOID lpSurfaceData) = 0;
  virtual HRESULT STDMETHODCALLTYPE UpdateOverlay(LPRECT lpSrcRect, LPDIRECTDRAWSURFACE3 lpDDDestSurface,
                                                  LPRECT lpDestRect, DWORD dwFlags, LPDDOVERLAYFX lpDDOverlayFx) = 0;
  virtual HRESULT STDMETHODCALLTYPE UpdateOverlayDisplay(DWORD dwFlags) = 0;
  virtual HRESULT STDMETHODCALLTYPE UpdateOverlayZOrder(DWORD dwFlags, LPDIRECTDRAWSURFACE3 lpDDSReference) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetDDInterface(LPVOID* lplpDD) = 0;
  virtual HRESULT STDMETHODCALLTYPE PageLock(DWORD dwFlags) = 0;
  virtual HRESULT STDMETHODCALLTYPE PageUnlock(DWORD dwFlags) = 0;
  // Lets a surface use memory supplied by the caller through lpSurface and lPitch. That memory
  // stays the caller's: it has to outlive its use by the surface, and is not freed with it.
  virtual HRESULT STDMETHODCALLTYPE SetSurfaceDesc(LPDDSURFACEDESC lpDDsd, DWORD dwFlags) = 0;
};

// The surface type that IDirectDraw4 creates. Descriptions and caps take their wide forms, and the
// callbacks are of the second type, so the older records no longer compile here.
struct IDirectDrawSurface4 : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE AddAttachedSurface(LPDIRECTDRAWSURFACE4 lpDDSAttachedSurface) = 0;
  virtual HRESULT STDMETHODCALLTYPE AddOverlayDirtyRect(LPRECT lpRect) = 0;
  virtual HRESULT STDMETHODCALLTYPE Blt(LPRECT lpDestRect, LPDIRECTDRAWSURFACE4 lpDDSrcSurface, LPRECT lpSrcRect,
                                        DWORD dwFlags, LPDDBLTFX lpDDBltFx) = 0;
  virtual HRESULT STDMETHODCALLTYPE BltBatch(LPDDBLTBATCH lpDDBltBatch, DWORD dwCount, DWORD dwFlags) = 0;
  virtual HRESULT STDMETHODCALLTYPE BltFast(DWORD dwX, DWORD dwY, LPDIRECTDRAWSURFACE4 lpDDSrcSurface, LPRECT lpSrcRect,
                                            DWORD dwTrans) = 0;
  virtual HRESULT STDMETHODCALLTYPE DeleteAttachedSurface(DWORD dwFlags, LPDIRECTDRAWSURFACE4 lpDDSAttachedSurface) = 0;
  virtual HRESULT STDMETHODCALLTYPE EnumAttachedSurfaces(LPVOID lpContext,
                                                         LPDDENUMSURFACESCALLBACK2 lpEnumSurfacesCallback) = 0;
  virtual HRESULT STDMETHODCALLTYPE EnumOverlayZOrders(DWORD dwFlags, LPVOID lpContext,
                                                       LPDDENUMSURFACESCALLBACK2 lpfnCallback) = 0;
  virtual HRESULT STDMETHODCALLTYPE Flip(LPDIRECTDRAWSURFACE4 lpDDSurfaceTargetOverride, DWORD dwFlags) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetAttachedSurface(LPDDSCAPS2 lpDDSCaps,
                                                       LPDIRECTDRAWSURFACE4* lplpDDAttachedSurface) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetBltStatus(DWORD dwFlags) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCaps(LPDDSCAPS2 lpDDSCaps) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetClipper(LPDIRECTDRAWCLIPPER* lplpDDClipper) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetColorKey(DWORD dwFlags, LPDDCOLORKEY lpDDColorKey) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetDC(HDC* lphDC) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetFlipStatus(DWORD dwFlags) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetOverlayPosition(LPLONG lplX, LPLONG lplY) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetPalette(LPDIRECTDRAWPALETTE* lplpDDPalette) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetPixelFormat(LPDDPIXELFORMAT lpDDPixelFormat) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetSurfaceDesc(LPDDSURFACEDESC2 lpDDSurfaceDesc) = 0;
  virtual HRESULT STDMETHODCALLTYPE Initialize(LPDIRECTDRAW lpDD, LPDDSURFACEDESC2 lpDDSurfaceDesc) = 0;
  virtual HRESULT STDMETHODCALLTYPE IsLost() = 0;
  virtual HRESULT STDMETHODCALLTYPE Lock(LPRECT lpDestRect, LPDDSURFACEDESC2 lpDDSurfaceDesc, DWORD dwFlags,
                                         HANDLE hEvent) = 0;
  virtual HRESULT STDMETHODCALLTYPE ReleaseDC(HDC hDC) = 0;
  virtual HRESULT STDMETHODCALLTYPE Restore() = 0;
  virtual HRESULT STDMETHODCALLTYPE SetClipper(LPDIRECTDRAWCLIPPER lpDDClipper) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetColorKey(DWORD dwFlags, LPDDCOLORKEY lpDDColorKey) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetOverlayPosition(LONG lX, LONG lY) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetPalette(LPDIRECTDRAWPALETTE lpDDPalette) = 0;
  // Takes the rectangle that was passed to Lock, no longer the address, and null if that was null.
  // Older code that passes lpSurface fails to compile, as a void* does not turn into LPRECT by
  // itself; a cast would hide the mistake.
  virtual HRESULT STDMETHODCALLTYPE Unlock(LPRECT lpRect) = 0;
  virtual HRESULT STDMETHODCALLTYPE UpdateOverlay(LPRECT lpSrcRect, LPDIRECTDRAWSURFACE4 lpDDDestSurface,
                                                  LPRECT lpDestRect, DWORD dwFlags, LPDDOVERLAYFX lpDDOverlayFx) = 0;
  virtual HRESULT STDMETHODCALLTYPE UpdateOverlayDisplay(DWORD dwFlags) = 0;
  virtual HRESULT STDMETHODCALLTYPE UpdateOverlayZOrder(DWORD dwFlags, LPDIRECTDRAWSURFACE4 lpDDSReference) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetDDInterface(LPVOID* lplpDD) = 0;
  virtual HRESULT STDMETHODCALLTYPE PageLock(DWORD dwFlags) = 0;
  virtual HRESULT STDMETHODCALLTYPE PageUnlock(DWORD dwFlags) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetSurfaceDesc(LPDDSURFACEDESC2 lpDDsd, DWORD dwFlags) = 0;
  // Stores data under the caller's own GUID; a second call with the same tag replaces the first.
  // cbSize counts bytes, and dwFlags takes the DDSPD_ bits.
  virtual HRESULT STDMETHODCALLTYPE SetPrivateData(REFGUID guidTag, LPVOID lpData, DWORD cbSize, DWORD dwFlags) = 0;
  // lpcbBufferSize works in both directions: it brings the room in the buffer and, if that is too
  // little, returns the size needed along with DDERR_MOREDATA. A caller can thus ask first and
  // allocate afterwards.
  virtual HRESULT STDMETHODCALLTYPE GetPrivateData(REFGUID guidTag, LPVOID lpBuffer, LPDWORD lpcbBufferSize) = 0;
  virtual HRESULT STDMETHODCALLTYPE FreePrivateData(REFGUID guidTag) = 0;
  // The value changes with the surface's contents, so a cached copy is current while the number is
  // the same. Zero is the exception: it says that the state cannot be told, and the copy has to be
  // taken as stale.
  virtual HRESULT STDMETHODCALLTYPE GetUniquenessValue(LPDWORD lpValue) = 0;
  virtual HRESULT STDMETHODCALLTYPE ChangeUniquenessValue() = 0;
};

// Continues IDirectDraw4's order of methods with version 7 surfaces and two additions at the end.
// It is the interface that DirectDrawCreateEx is asked for; DirectDrawCreate starts from the first
// version instead.
struct IDirectDraw7 : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Compact() = 0;
  virtual HRESULT STDMETHODCALLTYPE CreateClipper(DWORD dwFlags, LPDIRECTDRAWCLIPPER* lplpDDClipper,
                                                  IUnknown* pUnkOuter) = 0;
  virtual HRESULT STDMETHODCALLTYPE CreatePalette(DWORD dwFlags, LPPALETTEENTRY lpDDColorArray,
                                                  LPDIRECTDRAWPALETTE* lplpDDPalette, IUnknown* pUnkOuter) = 0;
  virtual HRESULT STDMETHODCALLTYPE CreateSurface(LPDDSURFACEDESC2 lpDDSurfaceDesc2, LPDIRECTDRAWSURFACE7* lplpDDSurface,
                                                  IUnknown* pUnkOuter) = 0;
  virtual HRESULT STDMETHODCALLTYPE DuplicateSurface(LPDIRECTDRAWSURFACE7 lpDDSurface,
                                                     LPDIRECTDRAWSURFACE7* lplpDupDDSurface) = 0;
  virtual HRESULT STDMETHODCALLTYPE EnumDisplayModes(DWORD dwFlags, LPDDSURFACEDESC2 lpDDSurfaceDesc2, LPVOID lpContext,
                                                     LPDDENUMMODESCALLBACK2 lpEnumModesCallback) = 0;
  virtual HRESULT STDMETHODCALLTYPE EnumSurfaces(DWORD dwFlags, LPDDSURFACEDESC2 lpDDSD2, LPVOID lpContext,
                                                 LPDDENUMSURFACESCALLBACK7 lpEnumSurfacesCallback) = 0;
  virtual HRESULT STDMETHODCALLTYPE FlipToGDISurface() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCaps(LPDDCAPS lpDDDriverCaps, LPDDCAPS lpDDHELCaps) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetDisplayMode(LPDDSURFACEDESC2 lpDDSurfaceDesc2) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetFourCCCodes(LPDWORD lpNumCodes, LPDWORD lpCodes) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetGDISurface(LPDIRECTDRAWSURFACE7* lplpGDIDDSSurface) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetMonitorFrequency(LPDWORD lpdwFrequency) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetScanLine(LPDWORD lpdwScanLine) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetVerticalBlankStatus(LPBOOL lpbIsInVB) = 0;
  virtual HRESULT STDMETHODCALLTYPE Initialize(GUID* lpGUID) = 0;
  virtual HRESULT STDMETHODCALLTYPE RestoreDisplayMode() = 0;
  virtual HRESULT STDMETHODCALLTYPE SetCooperativeLevel(HWND hWnd, DWORD dwFlags) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetDisplayMode(DWORD dwWidth, DWORD dwHeight, DWORD dwBPP, DWORD dwRefreshRate,
                                                   DWORD dwFlags) = 0;
  virtual HRESULT STDMETHODCALLTYPE WaitForVerticalBlank(DWORD dwFlags, HANDLE hEvent) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetAvailableVidMem(LPDDSCAPS2 lpDDSCaps2, LPDWORD lpdwTotal, LPDWORD lpdwFree) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetSurfaceFromDC(HDC hdc, LPDIRECTDRAWSURFACE7* lpDDS) = 0;
  virtual HRESULT STDMETHODCALLTYPE RestoreAllSurfaces() = 0;
  virtual HRESULT STDMETHODCALLTYPE TestCooperativeLevel() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetDeviceIdentifier(LPDDDEVICEIDENTIFIER2 lpdddi, DWORD dwFlags) = 0;
  // The array is of SIZE, each a width and a height, with dwNumEntries elements. The test then
  // proceeds through repeated calls of EvaluateMode, which reports the seconds left for the
  // current mode.
  virtual HRESULT STDMETHODCALLTYPE StartModeTest(LPSIZE lpModesToTest, DWORD dwNumEntries, DWORD dwFlags) = 0;
  virtual HRESULT STDMETHODCALLTYPE EvaluateMode(DWORD dwFlags, DWORD* pSecondsUntilTimeout) = 0;
};

// Has the slots of IDirectDrawSurface4 and four more methods after them. Its enumerations use the
// third callback type, which hands over version 7 surfaces.
struct IDirectDrawSurface7 : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE AddAttachedSurface(LPDIRECTDRAWSURFACE7 lpDDSAttachedSurface) = 0;
  virtual HRESULT STDMETHODCALLTYPE AddOverlayDirtyRect(LPRECT lpRect) = 0;
  virtual HRESULT STDMETHODCALLTYPE Blt(LPRECT lpDestRect, LPDIRECTDRAWSURFACE7 lpDDSrcSurface, LPRECT lpSrcRect,
                                        DWORD dwFlags, LPDDBLTFX lpDDBltFx) = 0;
  virtual HRESULT STDMETHODCALLTYPE BltBatch(LPDDBLTBATCH lpDDBltBatch, DWORD dwCount, DWORD dwFlags) = 0;
  virtual HRESULT STDMETHODCALLTYPE BltFast(DWORD dwX, DWORD dwY, LPDIRECTDRAWSURFACE7 lpDDSrcSurface, LPRECT lpSrcRect,
                                            DWORD dwTrans) = 0;
  virtual HRESULT STDMETHODCALLTYPE DeleteAttachedSurface(DWORD dwFlags, LPDIRECTDRAWSURFACE7 lpDDSAttachedSurface) = 0;
  virtual HRESULT STDMETHODCALLTYPE EnumAttachedSurfaces(LPVOID lpContext,
                                                         LPDDENUMSURFACESCALLBACK7 lpEnumSurfacesCallback) = 0;
  virtual HRESULT STDMETHODCALLTYPE EnumOverlayZOrders(DWORD dwFlags, LPVOID lpContext,
                                                       LPDDENUMSURFACESCALLBACK7 lpfnCallback) = 0;
  virtual HRESULT STDMETHODCALLTYPE Flip(LPDIRECTDRAWSURFACE7 lpDDSurfaceTargetOverride, DWORD dwFlags) = 0;
  // Caps are the 16-byte form, so a caller that searches for a back buffer clears the structure
  // and sets dwCaps alone.
  virtual HRESULT STDMETHODCALLTYPE GetAttachedSurface(LPDDSCAPS2 lpDDSCaps, LPDIRECTDRAWSURFACE7* lplpDDAttachedSurface) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetBltStatus(DWORD dwFlags) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCaps(LPDDSCAPS2 lpDDSCaps) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetClipper(LPDIRECTDRAWCLIPPER* lplpDDClipper) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetColorKey(DWORD dwFlags, LPDDCOLORKEY lpDDColorKey) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetDC(HDC* lphDC) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetFlipStatus(DWORD dwFlags) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetOverlayPosition(LPLONG lplX, LPLONG lplY) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetPalette(LPDIRECTDRAWPALETTE* lplpDDPalette) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetPixelFormat(LPDDPIXELFORMAT lpDDPixelFormat) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetSurfaceDesc(LPDDSURFACEDESC2 lpDDSurfaceDesc) = 0;
  // Still takes the first version's LPDIRECTDRAW, so an IDirectDraw7 pointer does not fit without
  // a QueryInterface. Surfaces made by CreateSurface are initialised already.
  virtual HRESULT STDMETHODCALLTYPE Initialize(LPDIRECTDRAW lpDD, LPDDSURFACEDESC2 lpDDSurfaceDesc) = 0;
  virtual HRESULT STDMETHODCALLTYPE IsLost() = 0;
  virtual HRESULT STDMETHODCALLTYPE Lock(LPRECT lpDestRect, LPDDSURFACEDESC2 lpDDSurfaceDesc, DWORD dwFlags,
                                         HANDLE hEvent) = 0;
  virtual HRESULT STDMETHODCALLTYPE ReleaseDC(HDC hDC) = 0;
  virtual HRESULT STDMETHODCALLTYPE Restore() = 0;
  virtual HRESULT STDMETHODCALLTYPE SetClipper(LPDIRECTDRAWCLIPPER lpDDClipper) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetColorKey(DWORD dwFlags, LPDDCOLORKEY lpDDColorKey) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetOverlayPosition(LONG lX, LONG lY) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetPalette(LPDIRECTDRAWPALETTE lpDDPalette) = 0;
  virtual HRESULT STDMETHODCALLTYPE Unlock(LPRECT lpRect) = 0;
  virtual HRESULT STDMETHODCALLTYPE UpdateOverlay(LPRECT lpSrcRect, LPDIRECTDRAWSURFACE7 lpDDDestSurface,
                                                  LPRECT lpDestRect, DWORD dwFlags, LPDDOVERLAYFX lpDDOverlayFx) = 0;
  virtual HRESULT STDMETHODCALLTYPE UpdateOverlayDisplay(DWORD dwFlags) = 0;
  virtual HRESULT STDMETHODCALLTYPE UpdateOverlayZOrder(DWORD dwFlags, LPDIRECTDRAWSURFACE7 lpDDSReference) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetDDInterface(LPVOID* lplpDD) = 0;
  virtual HRESULT STDMETHODCALLTYPE PageLock(DWORD dwFlags) = 0;
  virtual HRESULT STDMETHODCALLTYPE PageUnlock(DWORD dwFlags) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetSurfaceDesc(LPDDSURFACEDESC2 lpDDsd2, DWORD dwFlags) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetPrivateData(REFGUID guidTag, LPVOID lpData, DWORD cbSize, DWORD dwFlags) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetPrivateData(REFGUID guidTag, LPVOID lpBuffer, LPDWORD lpcbBufferSize) = 0;
  virtual HRESULT STDMETHODCALLTYPE FreePrivateData(REFGUID guidTag) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetUniquenessValue(LPDWORD lpValue) = 0;
  virtual HRESULT STDMETHODCALLTYPE ChangeUniquenessValue() = 0;
  // Priority and level of detail concern managed textures; they have no say in the order of blits
  // or the size of a plain surface.
  virtual HRESULT STDMETHODCALLTYPE SetPriority(DWORD dwPriority) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetPriority(LPDWORD lpdwPriority) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetLOD(DWORD dwMaxLOD) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetLOD(LPDWORD lpdwMaxLOD) = 0;
};

// Holds the area that Blt may draw to, either as a fixed list or taken from a window; a surface
// gets it through SetClipper.
struct IDirectDrawClipper : public IUnknown {
  // With null for the list it only reports the bytes needed in lpdwSize, after which the caller
  // allocates and asks again. lpRect narrows the answer to one area, and null stands for no such
  // limit.
  virtual HRESULT STDMETHODCALLTYPE GetClipList(LPRECT lpRect, LPRGNDATA lpClipList, LPDWORD lpdwSize) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetHWnd(HWND* lphWnd) = 0;
  virtual HRESULT STDMETHODCALLTYPE Initialize(LPDIRECTDRAW lpDD, DWORD dwFlags) = 0;
  virtual HRESULT STDMETHODCALLTYPE IsClipListChanged(BOOL* lpbChanged) = 0;
  // Not for a clipper that follows a window: DirectDraw answers DDERR_CLIPPERISUSINGHWND then. A
  // null list removes the one that was set.
  virtual HRESULT STDMETHODCALLTYPE SetClipList(LPRGNDATA lpClipList, DWORD dwFlags) = 0;
  // From this call on the visible part of the window is the clip list, so moved or covered windows
  // need no new list from the program.
  virtual HRESULT STDMETHODCALLTYPE SetHWnd(DWORD dwFlags, HWND hWnd) = 0;
};

struct IDirectDrawPalette : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetCaps(LPDWORD lpdwCaps) = 0;
  // Reads dwNumEntries entries from dwBase on: base 240 with 16 entries covers 240 to 255, the end
  // of an 8-bit palette. The buffer has to hold that many.
  virtual HRESULT STDMETHODCALLTYPE GetEntries(DWORD dwFlags, DWORD dwBase, DWORD dwNumEntries,
                                               LPPALETTEENTRY lpEntries) = 0;
  virtual HRESULT STDMETHODCALLTYPE Initialize(LPDIRECTDRAW lpDD, DWORD dwFlags, LPPALETTEENTRY lpDDColorTable) = 0;
  // The first element of lpEntries goes to dwStartingEntry and not to entry 0; the array holds
  // just the part that changes. Attached surfaces show the new colours without a change to their
  // pixels.
  virtual HRESULT STDMETHODCALLTYPE SetEntries(DWORD dwFlags, DWORD dwStartingEntry, DWORD dwCount,
                                               LPPALETTEENTRY lpEntries) = 0;
};

// lpGuid null: the default display. iid must be IID_IDirectDraw7; pUnkOuter must be null.
HRESULT WINAPI DirectDrawCreateEx(GUID* lpGuid, LPVOID* lplpDD, REFIID iid, IUnknown* pUnkOuter);
// The same object, answered through IDirectDraw.
HRESULT WINAPI DirectDrawCreate(GUID* lpGUID, LPDIRECTDRAW* lplpDD, IUnknown* pUnkOuter);
// Needs no DirectDraw object, so such a clipper does not depend on the lifetime of one; the caller
// releases it alone.
HRESULT WINAPI DirectDrawCreateClipper(DWORD dwFlags, LPDIRECTDRAWCLIPPER* lplpDDClipper, IUnknown* pUnkOuter);

// The adapters: the one display, named by a null GUID.
typedef BOOL(WINAPI* LPDDENUMCALLBACKA)(GUID* lpGUID, LPSTR lpDriverDescription, LPSTR lpDriverName, LPVOID lpContext);
// Adds the monitor to the first callback's arguments. lpGUID can be null, so a callback that keeps
// the GUID has to check before it copies. The result is a BOOL: TRUE goes on, FALSE stops.
typedef BOOL(WINAPI* LPDDENUMCALLBACKEXA)(GUID* lpGUID, LPSTR lpDriverDescription, LPSTR lpDriverName,
                                          LPVOID lpContext, HMONITOR hm);
#define DDENUM_ATTACHEDSECONDARYDEVICES 0x00000001
// The flags widen the list and can be combined with |; 0 asks for the primary display alone.
#define DDENUM_DETACHEDSECONDARYDEVICES 0x00000002
#define DDENUM_NONDISPLAYDEVICES 0x00000004
HRESULT WINAPI DirectDrawEnumerateA(LPDDENUMCALLBACKA lpCallback, LPVOID lpContext);
// lpContext reaches the callback unchanged, which lets it fill the caller's list without globals.
HRESULT WINAPI DirectDrawEnumerateExA(LPDDENUMCALLBACKEXA lpCallback, LPVOID lpContext, DWORD dwFlags);
