#!/usr/bin/env python3
"""Generates the sprinkle particle images (assets/art/bitmaps/ParticleImg0..3.svg) and every particle
emitter configuration (assets/particles/*.xml).

Run by hand (python3 tools/artgen/artb_particles.py). Configurations are in screen coordinates:
y grows downwards, so an angle of 90 degrees and a positive gravity y point down the screen. The
emitter position comes from the scene, so sourcePosition stays 0 0.
"""
import os

from artb_svg import Svg, repo_root

ROOT = repo_root()
BITMAPS = os.path.join(ROOT, "assets", "art", "bitmaps")
PARTICLES = os.path.join(ROOT, "assets", "particles")

GL_ONE, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA = 1, 770, 771


def images():
    # 0: a grain of salt, a small bright crystal
    s = Svg(32, 32)
    s.add('<rect x="9" y="9" width="14" height="14" rx="3" fill="#ffffff" stroke="#c9d3e2" stroke-width="2" '
          'transform="rotate(20 16 16)"/>')
    s.add('<rect x="12" y="11" width="5" height="4" rx="1.5" fill="#ffffff" opacity="0.9" transform="rotate(20 16 16)"/>')
    s.save(BITMAPS, "ParticleImg0")
    # 1: a puff of wheat flour, soft and white
    s = Svg(32, 32)
    g = s.rad([(0, "#ffffff", 1), (0.55, "#fbf7ee", 0.85), (1, "#f4eee0", 0)], 0.5, 0.5, 0.5)
    s.add('<circle cx="16" cy="16" r="16" fill="%s"/>' % g)
    s.save(BITMAPS, "ParticleImg1")
    # 2: a puff of corn flour, soft and yellow
    s = Svg(32, 32)
    g = s.rad([(0, "#fff3b0", 1), (0.55, "#ffe070", 0.85), (1, "#ffd447", 0)], 0.5, 0.5, 0.5)
    s.add('<circle cx="16" cy="16" r="16" fill="%s"/>' % g)
    s.save(BITMAPS, "ParticleImg2")
    # 3: a sugar crystal, a little cube with a glint
    s = Svg(32, 32)
    s.add('<path d="M16 5 L26 10 L26 22 L16 27 L6 22 L6 10 Z" fill="#ffffff" stroke="#d5cde0" stroke-width="2" '
          'stroke-linejoin="round"/>')
    s.add('<path d="M16 5 L26 10 L16 15 L6 10 Z" fill="#f7f3ff"/>')
    s.add('<path d="M16 15 L16 27" stroke="#e4ddee" stroke-width="1.5"/>')
    s.add('<circle cx="11" cy="11" r="2.2" fill="#ffffff"/>')
    s.save(BITMAPS, "ParticleImg3")


def config(texture, *, emitter=0, life=1.0, life_var=0.0, angle=90, angle_var=0, speed=0, speed_var=0,
           gravity=(0, 0), src_var=(0, 0), radial=(0, 0), tangential=(0, 0), max_particles=100,
           size=(10, 0), finish=(10, 0), start_color=(1, 1, 1, 1), start_var=(0, 0, 0, 0),
           finish_color=(1, 1, 1, 0), finish_var=(0, 0, 0, 0), rot_start=(0, 0), rot_end=(0, 0),
           max_radius=(0, 0), min_radius=0, rotate_per_second=(0, 0), blend=(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA)):
    def col(tag, c):
        return '  <%s red="%g" green="%g" blue="%g" alpha="%g"/>\n' % ((tag,) + tuple(c))

    def val(tag, v):
        return '  <%s value="%g"/>\n' % (tag, v)

    x = '<?xml version="1.0"?>\n<particleEmitterConfig>\n'
    x += '  <texture name="%s"/>\n' % texture
    x += '  <sourcePosition x="0" y="0"/>\n'
    x += '  <sourcePositionVariance x="%g" y="%g"/>\n' % src_var
    x += val("speed", speed) + val("speedVariance", speed_var)
    x += val("particleLifeSpan", life) + val("particleLifespanVariance", life_var)
    x += val("angle", angle) + val("angleVariance", angle_var)
    x += '  <gravity x="%g" y="%g"/>\n' % gravity
    x += val("radialAcceleration", radial[0]) + val("radialAccelVariance", radial[1])
    x += val("tangentialAcceleration", tangential[0]) + val("tangentialAccelVariance", tangential[1])
    x += col("startColor", start_color) + col("startColorVariance", start_var)
    x += col("finishColor", finish_color) + col("finishColorVariance", finish_var)
    x += val("maxParticles", max_particles)
    x += val("startParticleSize", size[0]) + val("startParticleSizeVariance", size[1])
    x += val("finishParticleSize", finish[0]) + val("FinishParticleSizeVariance", finish[1])
    x += val("duration", -1)
    x += val("emitterType", emitter)
    x += val("maxRadius", max_radius[0]) + val("maxRadiusVariance", max_radius[1])
    x += val("minRadius", min_radius)
    x += val("rotatePerSecond", rotate_per_second[0]) + val("rotatePerSecondVariance", rotate_per_second[1])
    x += val("rotationStart", rot_start[0]) + val("rotationStartVariance", rot_start[1])
    x += val("rotationEnd", rot_end[0]) + val("rotationEndVariance", rot_end[1])
    x += val("blendFuncSource", blend[0]) + val("blendFuncDestination", blend[1])
    x += "</particleEmitterConfig>\n"
    return x


def configs():
    out = {
        # salt from the shaker's holes, falling into the pan or the bowl below
        "ParticleConfig0": config("ParticleImg0", life=0.8, life_var=0.25, angle=110, angle_var=18, speed=90,
                                  speed_var=40, gravity=(0, 520), src_var=(8, 6), max_particles=90, size=(8, 3),
                                  finish=(6, 2), start_color=(1, 1, 1, 1), start_var=(0.04, 0.04, 0.04, 0.1),
                                  finish_color=(1, 1, 1, 0.6), rot_start=(0, 180), rot_end=(180, 180)),
        # wheat flour: soft puffs that spread and fade as they fall
        "ParticleConfig1": config("ParticleImg1", life=1.1, life_var=0.3, angle=100, angle_var=25, speed=70,
                                  speed_var=30, gravity=(0, 300), src_var=(10, 6), max_particles=120,
                                  size=(18, 6), finish=(34, 8), start_color=(1, 1, 1, 0.95),
                                  start_var=(0, 0, 0, 0.05), finish_color=(1, 1, 1, 0)),
        # corn flour: the same pour, in yellow puffs
        "ParticleConfig2": config("ParticleImg2", life=1.1, life_var=0.3, angle=100, angle_var=25, speed=70,
                                  speed_var=30, gravity=(0, 300), src_var=(10, 6), max_particles=120,
                                  size=(18, 6), finish=(32, 8), start_color=(1, 1, 1, 0.95),
                                  start_var=(0, 0, 0, 0.05), finish_color=(1, 1, 1, 0)),
        # sugar: small crystals that tumble down quickly
        "ParticleConfig3": config("ParticleImg3", life=0.8, life_var=0.2, angle=105, angle_var=15, speed=80,
                                  speed_var=30, gravity=(0, 540), src_var=(6, 4), max_particles=90, size=(9, 3),
                                  finish=(7, 2), start_color=(1, 1, 1, 1), finish_color=(1, 1, 1, 0.7),
                                  rot_start=(0, 180), rot_end=(360, 180)),
        # the reward burst: golden stars flying out in every direction, settling down a little
        "AdfreeeConfig": config("adfreeParticle0000", life=1.4, life_var=0.4, angle=0, angle_var=180, speed=260,
                                speed_var=90, gravity=(0, 220), max_particles=160, size=(28, 10), finish=(6, 4),
                                start_color=(1, 0.9, 0.45, 1), start_var=(0, 0.1, 0.3, 0),
                                finish_color=(1, 0.6, 0.85, 0), rot_start=(0, 180), rot_end=(360, 180),
                                blend=(GL_SRC_ALPHA, GL_ONE)),
        # a second burst: a swirl of sparkles winding in towards the centre
        "AdfreeeConfig1": config("adfreeParticle0000", emitter=1, life=1.2, life_var=0.3, angle=0, angle_var=180,
                                 max_particles=80, size=(24, 8), finish=(8, 4), start_color=(1, 0.7, 0.9, 1),
                                 start_var=(0, 0.2, 0.1, 0), finish_color=(1, 0.95, 0.5, 0), max_radius=(120, 30),
                                 min_radius=0, rotate_per_second=(180, 60), blend=(GL_SRC_ALPHA, GL_ONE)),
        # the ad-free button's glow: a few sparkles drifting up around it
        "AdfreeeConfig2": config("evtPs0000", life=1.0, life_var=0.4, angle=270, angle_var=40, speed=30,
                                 speed_var=15, gravity=(0, -20), src_var=(34, 34), max_particles=30, size=(18, 8),
                                 finish=(4, 2), start_color=(1, 0.95, 0.6, 0.9), start_var=(0, 0.05, 0.3, 0.1),
                                 finish_color=(1, 1, 1, 0), rot_start=(0, 180), rot_end=(180, 90),
                                 blend=(GL_SRC_ALPHA, GL_ONE)),
    }
    os.makedirs(PARTICLES, exist_ok=True)
    for name, text in out.items():
        with open(os.path.join(PARTICLES, name + ".xml"), "w", encoding="utf-8") as f:
            f.write(text)


if __name__ == "__main__":
    images()
    configs()
